#include "ui/common/RouteListRows.h"

#include "data/game/RouteTable.h"

#include <QListWidget>
#include <QStringList>

namespace fernwick {

namespace RouteListRows {

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tooltip is put together when it is asked for, rather than for all rows
// while the window starts.
class RouteRow final : public QListWidgetItem {
public:
    RouteRow(int row, QListWidget& list)
        : QListWidgetItem(fromUtf8(RouteTable::name(row)), &list, QListWidgetItem::UserType),
          row_(row) {
        setData(Qt::UserRole, RouteTable::blockOffset(row));
    }

    [[nodiscard]] QVariant data(int role) const override {
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return RouteListRows::toolTip(row_, game_);
        return QListWidgetItem::data(role);
    }

    void setGame(std::optional<DsGame> game) { game_ = game; }

private:
    int row_;
    std::optional<DsGame> game_;
};

// A row of a page. A list of rows of one size measures its last row for all:
// a page's row measures as the last route's, so that the rows stay as wide as
// the list and a long name is shortened as a route's is.
class PageRow final : public QListWidgetItem {
public:
    PageRow(const QString& title, const QString& toolTip, QListWidget& list)
        : QListWidgetItem(title, &list, QListWidgetItem::UserType) {
        setData(Qt::UserRole, -1);
        setToolTip(toolTip);
        setData(Qt::AccessibleDescriptionRole, toolTip);
    }

    [[nodiscard]] QVariant data(int role) const override {
        if (role == Qt::SizeHintRole && listWidget() != nullptr)
            return listWidget()->sizeHintForIndex(listWidget()->model()->index(RouteTable::RowCount - 1, 0));
        return QListWidgetItem::data(role);
    }
};

// The names of the maps of `game` that read the record, joined by commas.
QString mapNames(int row, DsGame game) {
    QStringList names;
    for (const std::string_view map : RouteTable::maps(row, game))
        names << fromUtf8(map);
    return names.join(QStringLiteral(", "));
}

} // namespace

QString toolTip(int row, std::optional<DsGame> game) {
    const ArchiveOffset offset = RouteTable::blockOffset(row);
    const QString text = QStringLiteral("%1\nRecord %2, block at byte %3 (0x%4)\nId: %5")
                             .arg(fromUtf8(RouteTable::name(row)))
                             .arg(row)
                             .arg(offset)
                             .arg(QString::number(offset, 16).toUpper())
                             .arg(fromUtf8(RouteTable::id(row)));
    // Diamond and Pearl read the same maps; Platinum names its own.
    const QString games = game ? fromUtf8(GameTable::displayName(*game))
                               : QStringLiteral("Diamond, Pearl or Platinum");
    const DsGame shown = game.value_or(DsGame::Diamond);
    if (RouteTable::maps(row, shown).empty())
        return text + QStringLiteral("\nNo map of %1 reads this record: the game never shows "
                                     "what it holds.")
                          .arg(games);
    if (game) {
        const auto count = RouteTable::maps(row, *game).size();
        return text + QStringLiteral("\n%1 %2: %3")
                          .arg(games, count == 1 ? QStringLiteral("map") : QStringLiteral("maps"),
                               mapNames(row, *game));
    }
    return text + QStringLiteral("\nDiamond and Pearl map: %1\nPlatinum map: %2")
                      .arg(mapNames(row, DsGame::Diamond), mapNames(row, DsGame::Platinum));
}

void fill(QListWidget& list) {
    list.setTextElideMode(Qt::ElideMiddle);
    for (int row = 0; row < RouteTable::RowCount; ++row)
        new RouteRow(row, list); // owned by the list
}

void setGame(QListWidget& list, std::optional<DsGame> game) {
    for (int row = 0; row < list.count(); ++row) {
        if (auto* item = dynamic_cast<RouteRow*>(list.item(row)))
            item->setGame(game);
    }
}

void addPage(QListWidget& list, const QString& title, const QString& toolTip) {
    new PageRow(title, toolTip, list); // owned by the list
}

bool isRoute(int row) {
    return row >= 0 && row < RouteTable::RowCount;
}

} // namespace RouteListRows

} // namespace fernwick
