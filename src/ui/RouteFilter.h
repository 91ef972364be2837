// The field above the route list that filters it: the rows whose route name,
// record id ("route_201") or map ("ROUTE_201") contains the text, ignoring
// case, stay; the others are hidden, and the rows keep their record order.
// Esc empties the field, Enter loads the first route shown, Down goes to the list.
#pragma once

#include <QLineEdit>

class QKeyEvent;
class QListWidget;

namespace fernwick {

class RouteFilter final : public QLineEdit {
    Q_OBJECT
public:
    // Filters `list`, whose row i is row i of the route table.
    RouteFilter(QListWidget& list, QWidget* parent);

    // Whether the route table's row matches the text; every row matches the empty text.
    [[nodiscard]] static bool matches(int row, const QString& text);

    // The first row the filter leaves, -1 when it leaves none.
    [[nodiscard]] int firstShownRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void filter(const QString& text);

    QListWidget& list_;
};

} // namespace fernwick
