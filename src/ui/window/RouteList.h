// The main window's route list: a list of the route table's rows, in record
// order, some of which the filter above it may hide. Typing a name's first
// letters moves to the next row shown that starts with them, as in any list,
// and never to a hidden row. After the window refused a row the user picked,
// the list shows the row of the route in the boxes again.
#pragma once

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>

namespace fernwick {

class RouteList final : public QListWidget {
    Q_OBJECT
public:
    // Filled with the route table's rows (RouteListRows), one selected at most.
    explicit RouteList(QWidget* parent);

    // Selects `row` (none for -1) again after the list moved its selection to
    // a route that was not loaded. A key press in the list selects the row it
    // moved to once more after the selection's handler has returned, so the
    // row is given back at once and again when the list is done; selections
    // in between are no routes picked (settling()).
    void showOnly(int row);
    // True while showOnly is giving the row back.
    [[nodiscard]] bool settling() const { return settling_; }

    // The letters typed within the keyboard's input interval are one search:
    // the first row shown from the current one on whose name starts with them,
    // ignoring case; one letter, or the same letter typed again and again,
    // steps on to the next such row after the current one, from the top again
    // after the last. A search that finds no row shown leaves the list as it is.
    void keyboardSearch(const QString& search) override;

private:
    QString typed_;
    bool settling_ = false;
    QElapsedTimer sinceLastKey_;
};

} // namespace fernwick
