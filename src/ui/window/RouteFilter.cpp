#include "ui/window/RouteFilter.h"

#include "data/game/RouteTable.h"

#include <QKeyEvent>
#include <QListWidget>

namespace fernwick {

namespace {

bool holds(std::string_view field, const QString& text) {
    return QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()))
        .contains(text, Qt::CaseInsensitive);
}

} // namespace

RouteFilter::RouteFilter(QListWidget& list, QWidget* parent) : QLineEdit(parent), list_(list) {
    setObjectName(QStringLiteral("txtFilter"));
    setPlaceholderText(QStringLiteral("Filter (Ctrl+L)"));
    setClearButtonEnabled(true);
    setAccessibleName(QStringLiteral("Filter the routes"));
    setToolTip(QStringLiteral(
        "Shows only the routes whose name, record id or map contains the text.\n"
        "Ctrl+L comes here, Esc empties the field, Enter loads the first route shown;\n"
        "Down goes to the list with a route shown selected, and letters typed there find shown routes only."));
    connect(this, &QLineEdit::textChanged, this, &RouteFilter::filter);
}

bool RouteFilter::matches(int row, const QString& text) {
    if (text.isEmpty())
        return true;
    if (holds(RouteTable::name(row), text) || holds(RouteTable::id(row), text))
        return true;
    // A map of any of the games finds its record: the row is the same in all three.
    return holds(RouteTable::diamondPearlMap(row), text) || holds(RouteTable::platinumMap(row), text);
}

int RouteFilter::firstShownRow() const {
    for (int row = 0; row < list_.count(); ++row) {
        if (!list_.isRowHidden(row))
            return row;
    }
    return -1;
}

void RouteFilter::filter(const QString& text) {
    const QString wanted = text.trimmed();
    for (int row = 0; row < list_.count(); ++row) {
        // A row after the routes' is a page, found by its name alone.
        const bool shown = row < RouteTable::RowCount
                               ? matches(row, wanted)
                               : list_.item(row)->text().contains(wanted, Qt::CaseInsensitive);
        list_.setRowHidden(row, !shown);
    }
    // The route in the boxes stays in sight when the filter leaves it.
    if (const QListWidgetItem* current = list_.currentItem(); current && !current->isHidden())
        list_.scrollToItem(current);
}

void RouteFilter::reveal(int row) {
    if (row < 0 || row >= list_.count())
        return;
    if (list_.isRowHidden(row))
        clear();
    list_.scrollToItem(list_.item(row));
}

void RouteFilter::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!text().isEmpty()) {
            clear();
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const int row = firstShownRow(); row >= 0 && list_.isEnabled()) {
            // Selecting the row loads its route, as a click does.
            list_.setCurrentRow(row);
            list_.setFocus(Qt::OtherFocusReason);
        }
        event->accept();
        return;
    case Qt::Key_Down:
        if (list_.isEnabled()) {
            // The list takes the focus with a row highlighted, so that Return
            // and the arrows go on from there.
            const QList<QListWidgetItem*> selected = list_.selectedItems();
            if (const int row = firstShownRow(); row >= 0 && (selected.isEmpty() || selected.front()->isHidden()))
                list_.setCurrentRow(row);
            list_.setFocus(Qt::TabFocusReason);
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace fernwick
