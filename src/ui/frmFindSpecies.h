// Edit > Find species: a small window that lists every route, kind of encounter
// and slot where a species is met in the file open in the main window, with its
// levels and chance, and takes the main window to the one the user picks.
#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace fernwick {

class frmMain;

// A window of its own, not modal, owned by the main window. Every search reads
// the open file afresh, all records with one read, so that what it lists is
// what the file holds now.
class frmFindSpecies final : public QWidget {
    Q_OBJECT
public:
    explicit frmFindSpecies(frmMain& mainWindow);
    ~frmFindSpecies() override;

    // Lists the places of the species the box names, or says why there are none.
    void search();

private:
    void createControls();
    void fitColumns();
    // Loads the place's route in the main window and puts the focus on its box.
    void placeChosen(const QTreeWidgetItem& item);

    QPointer<frmMain> mainWindow_;
    QComboBox* cboSpecies_ = nullptr;
    QPushButton* cmdFind_ = nullptr;
    QTreeWidget* lvwPlaces_ = nullptr;
    QLabel* lblStatus_ = nullptr;
};

} // namespace fernwick
