/*
 * Fills the route list with one item per row of the route table and composes the tooltip text for
 * a row. Each item remembers its table row; when a view asks for the tooltip, data() passes that
 * row to toolTip(), which reads the route and map tables at that moment.
 */
#include "ui/RouteListRows.h"

#include "data/RouteMaps.h"
#include "data/RouteTable.h"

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

    // The accessible description gives the same text as the tooltip; other roles come from what
    // the item stores.
    [[nodiscard]] QVariant data(int role) const override {
        if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
            return RouteListRows::toolTip(row_);
        return QListWidgetItem::data(role);
    }

private:
    int row_;
};

} // namespace

QString toolTip(int row) {
    const ArchiveOffset offset = RouteTable::blockOffset(row);
    // The offset appears in decimal and in hexadecimal: 4660 gives "byte 4660 (0x1234)".
    QString text = QStringLiteral("%1\nRecord %2, block at byte %3 (0x%4)\nId: %5")
                       .arg(fromUtf8(RouteTable::name(row)))
                       .arg(row)
                       .arg(offset)
                       .arg(QString::number(offset, 16).toUpper())
                       .arg(fromUtf8(RouteTable::id(row)));
    const auto maps = RouteMaps::maps(row);
    if (maps.empty())
        return text +
               QStringLiteral("\nNo map of Diamond or Pearl reads this record: the game never "
                              "shows what it holds.");
    QStringList names;
    for (const std::string_view map : maps)
        names << fromUtf8(map);
    return text + (names.size() == 1 ? QStringLiteral("\nMap: ") : QStringLiteral("\nMaps: ")) +
           names.join(QStringLiteral(", "));
}

// Expects an empty list: each item appends itself on construction, so list row i is table row i,
// which RouteFilter relies on.
void fill(QListWidget& list) {
    list.setTextElideMode(Qt::ElideMiddle);
    for (int row = 0; row < RouteTable::RowCount; ++row)
        new RouteRow(row, list); // owned by the list
}

} // namespace RouteListRows

} // namespace fernwick
