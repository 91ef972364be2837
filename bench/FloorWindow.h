// The floor of the start-up benchmark: a main window with the same number and
// kinds of widgets as frmMain, in the same places and fonts, built from the
// same layout tables, but with empty lists and none of the window's wiring.
#pragma once

#include <QMainWindow>
#include <vector>

class QComboBox;

namespace fernwick {

class FloorWindow : public QMainWindow {
public:
    explicit FloorWindow(QWidget* parent = nullptr);

    // The 52 species boxes, in the order of the control arrays.
    [[nodiscard]] const std::vector<QComboBox*>& speciesBoxes() const { return speciesBoxes_; }

private:
    void createMenus();
    void createSurface(QWidget* client);
    void createBoxes();
    void createLabels();
    void createLines();

    std::vector<QWidget*> panels_;
    std::vector<QWidget*> frames_;
    std::vector<QComboBox*> speciesBoxes_;
};

} // namespace fernwick
