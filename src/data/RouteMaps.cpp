#include "data/RouteMaps.h"

#include "data/RouteTable.h"

#include <array>
#include <cassert>

namespace fernwick {

namespace RouteMaps {

std::span<const std::string_view> maps(int row) {
    assert(row >= 0 && row < RouteTable::RowCount);
    // The map names live in the route table; a span of one names the row's map.
    static const auto Maps = [] {
        std::array<std::string_view, RouteTable::RowCount> all{};
        for (int r = 0; r < RouteTable::RowCount; ++r) {
            all.at(static_cast<std::size_t>(r)) = RouteTable::diamondPearlMap(r);
        }
        return all;
    }();
    const std::span<const std::string_view> own(&Maps.at(static_cast<std::size_t>(row)), 1);
    return own.front().empty() ? own.first(0) : own;
}

} // namespace RouteMaps

} // namespace fernwick
