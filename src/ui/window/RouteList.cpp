#include "ui/window/RouteList.h"

#include <QApplication>

namespace fernwick {

RouteList::RouteList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lstRoutes"));
}

void RouteList::keyboardSearch(const QString& search) {
    if (search.isEmpty() || count() == 0)
        return;
    if (!sinceLastKey_.isValid() || sinceLastKey_.elapsed() > QApplication::keyboardInputInterval())
        typed_.clear();
    sinceLastKey_.start();
    typed_ += search;
    const bool oneLetter = typed_.count(typed_.front()) == typed_.size();
    const QString wanted = oneLetter ? typed_.left(1) : typed_;
    const int current = currentRow();
    // Letters added to a search may still fit the current row; a letter on its own moves on.
    const int first = oneLetter || current < 0 ? current + 1 : current;
    for (int step = 0; step < count(); ++step) {
        const int row = (first + step) % count();
        if (!isRowHidden(row) && item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

} // namespace fernwick
