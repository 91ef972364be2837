// The floor of the window's benchmarks: a main window with the same number and
// kinds of widgets as frmMain, in the same places and fonts, built from the
// same layout tables, but with none of the window's wiring: no names, rules,
// validators, event filters or connections. The same menus and items (File
// with its recent files, Edit, View, Help), the filter above the route list,
// the splitter between the list and the viewport, the status bar and the
// chances dock (hidden, as the window starts); its lists filled as the
// window fills them: the 183 route rows, and the one list of 494 species
// names on every species box.
#pragma once

#include "data/record/ControlArrays.h"

#include <QMainWindow>
#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QStringListModel;

namespace fernwick {

class FloorWindow : public QMainWindow {
public:
    explicit FloorWindow(QWidget* parent = nullptr);

    // The 52 species boxes, in the order of the control arrays.
    [[nodiscard]] const std::vector<QComboBox*>& speciesBoxes() const { return speciesBoxes_; }
    // The box of an element: a combo box for a species array, a line edit for
    // a rate or level; nullptr for an index the array does not have.
    [[nodiscard]] QWidget* box(ControlRef ref) const;
    [[nodiscard]] const QListWidget& routes() const { return *routes_; }
    // Enables or disables the 109 boxes, as a load and Open do in the window.
    void setBoxesEnabled(bool enabled);

private:
    void createMenus();
    void createRouteList(QWidget* pane);
    void createSurface(QWidget* view);
    void createBoxes();
    void createDock();
    void createLabels();
    void createLines();

    QListWidget* routes_ = nullptr;
    QStringListModel* speciesList_ = nullptr;
    QMenu* help_ = nullptr;
    std::vector<QWidget*> panels_;
    std::vector<QWidget*> frames_;
    std::vector<QComboBox*> speciesBoxes_;
    std::array<std::vector<QWidget*>, ControlArrayCount> boxes_;
};

} // namespace fernwick
