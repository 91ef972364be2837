// Which maps of each game take their wild encounters from each of the 183
// records, as the games' map headers name them. The three games use the same
// record numbers; Platinum's disassembly names its maps in its own way.
#pragma once

#include "data/GameTable.h"

#include <span>
#include <string_view>

namespace fernwick {

namespace RouteMaps {

// Records no map header names: the window lists them among the caves, but no map
// of any of the three games reads them.
inline constexpr int UnusedRecordCount = 29;

// The maps of `game` whose encounters are row 0..182's record ("ROUTE_201");
// none for an unused record.
[[nodiscard]] std::span<const std::string_view> maps(int row, DsGame game);

} // namespace RouteMaps

} // namespace fernwick
