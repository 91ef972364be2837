#include "data/RouteMaps.h"

#include "data/RouteTable.h"

#include <array>
#include <cassert>

namespace fernwick {

namespace RouteMaps {

namespace {

using MapNames = std::array<std::string_view, RouteTable::RowCount>;

// The map names live in the route table; a span of one names the row's map.
template <std::string_view (*MapOf)(int)>
const MapNames& mapNames() {
    static const MapNames Maps = [] {
        MapNames all{};
        for (int r = 0; r < RouteTable::RowCount; ++r) {
            all.at(static_cast<std::size_t>(r)) = MapOf(r);
        }
        return all;
    }();
    return Maps;
}

} // namespace

std::span<const std::string_view> maps(int row, DsGame game) {
    assert(row >= 0 && row < RouteTable::RowCount);
    const MapNames& names = game == DsGame::Platinum ? mapNames<&RouteTable::platinumMap>()
                                                     : mapNames<&RouteTable::diamondPearlMap>();
    const std::span<const std::string_view> own(&names.at(static_cast<std::size_t>(row)), 1);
    return own.front().empty() ? own.first(0) : own;
}

} // namespace RouteMaps

} // namespace fernwick
