#include "data/RouteMaps.h"

#include "data/RouteTable.h"

#include <cassert>

namespace fernwick {

namespace RouteMaps {

std::span<const std::string_view> maps(int row, DsGame game) {
    assert(row >= 0 && row < RouteTable::RowCount);
    // The route table keeps one map a game for each record; a span of it, or
    // none for a record no map reads.
    const std::string_view& map =
        game == DsGame::Platinum ? RouteTable::platinumMap(row) : RouteTable::diamondPearlMap(row);
    return map.empty() ? std::span<const std::string_view>()
                       : std::span<const std::string_view>(&map, 1);
}

} // namespace RouteMaps

} // namespace fernwick
