// The 183 built-in routes: the name shown to the user and the offset of the
// route's 424-byte block in the archive. Position is identity; names repeat.
#pragma once

#include "data/ArchiveOffset.h"

#include <array>
#include <optional>
#include <string_view>

namespace fernwick {

namespace RouteTable {

inline constexpr int RowCount = 183;
inline constexpr ArchiveOffset FirstBlockOffset = 1516;

// Display name of row 0..182, UTF-8 ("Pokémon League" carries an é).
[[nodiscard]] std::string_view name(int row);

// Offset of row 0..182's block: the blocks lie back to back from byte 1516.
[[nodiscard]] ArchiveOffset blockOffset(int row);

// The row whose block starts at blockOffset; none for an offset where no row's
// block starts.
[[nodiscard]] std::optional<int> rowOf(ArchiveOffset blockOffset);

} // namespace RouteTable

} // namespace fernwick
