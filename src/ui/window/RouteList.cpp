#include "ui/window/RouteList.h"

#include "ui/common/MainWindowLayout.h"
#include "ui/common/RouteListRows.h"
#include "ui/common/Twips.h"

#include <QApplication>
#include <QTimer>

namespace fernwick {

RouteList::RouteList(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("lstRoutes"));
    // Wide enough for a short name; the splitter widens it.
    setMinimumWidth(Twips::toPixels(MainWindowLayout::lstRoutes.width) / 2);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false); // a row's position is its route
    // Every row is one line in one font: the list lays out the first row for all.
    setUniformItemSizes(true);
    // A long name is shortened rather than scrolled to; its row's tooltip gives it whole.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RouteListRows::fill(*this);
}

void RouteList::showOnly(int row) {
    const auto show = [this, row] {
        if (row >= 0)
            setCurrentRow(row);
        else
            clearSelection();
    };
    settling_ = true;
    show();
    QTimer::singleShot(0, this, [this, show] {
        show();
        settling_ = false;
    });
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
