// The 183 built-in routes, one row per record of the encounter archive: the name
// shown to the user, the community's name for the record, the Pokédex area it
// counts for, the maps of each game that read it, and the offset of its 424-byte
// block in the archive. Position is identity.
#pragma once

#include "data/files/ArchiveOffset.h"
#include "data/game/GameTable.h"
#include "data/record/RecordGeometry.h"

#include <optional>
#include <span>
#include <string_view>

namespace fernwick {

namespace RouteTable {

inline constexpr int RowCount = DiamondPearlPlatinumGeometry.recordCount;
inline constexpr ArchiveOffset FirstBlockOffset = DiamondPearlPlatinumGeometry.firstRecord;

// Which half of the Pokédex's area lists a record counts in.
enum class AreaKind { Field, Dungeon };

// The Pokédex area of a record: its kind and its area number within that kind.
struct PokedexArea {
    AreaKind kind;
    int number;
};

// Display name of row 0..182, UTF-8 ("Pokémon League" carries an é), from the
// games' map headers; no two rows share one.
[[nodiscard]] std::string_view name(int row);

// The name row 0..182 had before the games' map headers named it: "Solaceon
// Ruins" for rows 29 to 46, "Mt. Coronet [R000 Entrance]" for row 22, "Victory
// Road [F1]" for row 47; the same as name() where that did not change. Several
// rows may share one.
[[nodiscard]] std::string_view formerName(int row);

// The community's name of row 0..182's record ("route_201"), unique per row.
[[nodiscard]] std::string_view id(int row);

// The Pokédex area row 0..182's record counts for; the same in all three games.
[[nodiscard]] PokedexArea pokedexArea(int row);

// The map of Diamond and Pearl (both use the same record numbers) whose wild
// encounters are row 0..182's record ("ROUTE_201"); empty where no map reads it.
[[nodiscard]] const std::string_view& diamondPearlMap(int row);

// The same for Platinum ("ROUTE_201"); empty where no map reads the record.
[[nodiscard]] const std::string_view& platinumMap(int row);

// Records no map header names: the window lists them among the caves, but no map
// of any of the three games reads them.
inline constexpr int UnusedRecordCount = 29;

// The maps of `game` whose encounters are row 0..182's record ("ROUTE_201"),
// as a span of this table's own entry; none for an unused record. The three
// games use the same record numbers; Platinum names its maps in its own way.
[[nodiscard]] std::span<const std::string_view> maps(int row, DsGame game);

// Offset of row 0..182's block: the blocks lie back to back from byte 1516.
[[nodiscard]] ArchiveOffset blockOffset(int row);

// The row whose block starts at blockOffset; none for an offset where no row's
// block starts.
[[nodiscard]] std::optional<int> rowOf(ArchiveOffset blockOffset);

} // namespace RouteTable

} // namespace fernwick
