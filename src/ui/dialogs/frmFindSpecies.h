// Edit > Find species: a small window that lists every route, kind of encounter
// and slot where a species is met in the file open in the main window, with its
// levels and chance, and the slots of the pages of the extra encounters
// (encdata_ex) that hold it; and asks for the one the user picks to be shown.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/record/ControlArrays.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fernwick {

// A window of its own, not modal, owned by the main window. Every search reads
// the open file afresh, all records with one read, so that what it lists is
// what the file holds now.
class frmFindSpecies final : public QWidget {
    Q_OBJECT
public:
    // The file open in the window at this moment; nullptr while none is.
    using FileSource = std::function<const EncounterFile*()>;

    // A window of `owner` (which it stays above and goes with), searching the
    // file that `openFile` gives at each search, read through `files`, which
    // outlives it.
    frmFindSpecies(QWidget& owner, FileAccess& files, FileSource openFile);
    ~frmFindSpecies() override;

    // Lists the places of the species the box names, or says why there are none.
    void search();

signals:
    // The user picked a place: the route list's row and the species box there;
    // for a page's slot, the page's row (the window shows the page, and the
    // slot's box is then focused).
    void routeBoxChosen(int row, fernwick::ControlRef box);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window's size when it opens.
    static constexpr QSize OpenedSize{760, 380};

    void createControls();
    void fitColumns();
    void placeChosen(const QTreeWidgetItem& item);

    FileAccess& files_;
    FileSource openFile_;
    QComboBox* cboSpecies_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QTreeWidget* lvwPlaces_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    bool placed_ = false;
};

} // namespace fernwick
