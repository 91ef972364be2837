// The field above the route list that filters it: the rows whose route name,
// record id ("route_201") or map ("ROUTE_201") contains the text, ignoring
// case, stay; the others are hidden, and the rows keep their record order.
// Esc empties the field; Enter, and Down, go to the list with a shown row
// selected: Enter loads the first route shown, Down the first too unless the
// route in the window is shown, which it keeps.
#pragma once

#include <QLineEdit>

class QKeyEvent;
class QListWidget;

namespace fernwick {

class RouteFilter final : public QLineEdit {
    Q_OBJECT
public:
    // Filters `list`, whose row i is row i of the route table; the rows after
    // those of the routes are pages, kept while their name holds the text.
    RouteFilter(QListWidget& list, QWidget* parent);

    // Whether the route table's row matches the text; every row matches the empty text.
    [[nodiscard]] static bool matches(int row, const QString& text);

    // The first row the filter leaves, -1 when it leaves none.
    [[nodiscard]] int firstShownRow() const;

    // A route loaded by any means is the list's visible row: the filter is
    // emptied when it hides the row, and the list scrolls to it.
    void reveal(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void filter(const QString& text);

    QListWidget& list_;
};

} // namespace fernwick
