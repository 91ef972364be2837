// Which maps of Diamond and Pearl take their wild encounters from each of the 183
// records, as the games' map headers name them; both games use the same record numbers.
#pragma once

#include <span>
#include <string_view>

namespace fernwick {

namespace RouteMaps {

// Records no map header names: the window lists them among the caves, but no map
// of either game reads them.
inline constexpr int UnusedRecordCount = 29;

// The maps whose encounters are row 0..182's record ("ROUTE_201"); none for an
// unused record.
[[nodiscard]] std::span<const std::string_view> maps(int row);

} // namespace RouteMaps

} // namespace fernwick
