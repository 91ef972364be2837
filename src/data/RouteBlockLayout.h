// Where every editable value lies inside a route's 424-byte block, how wide it
// is and which control shows it. One table, in load and save order.
#pragma once

#include "data/ArchiveOffset.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fernwick {

// The control arrays of the editing surface, each named as the window names it.
// The five rate boxes are single controls; every other entry is an array.
enum class ControlArray : std::uint8_t {
    txtEncRateWalk,
    txtEncRateSurf,
    txtEncRateOR,
    txtEncRateGR,
    txtEncRateSR,
    cboPokeAll,
    txtLevelAll,
    cboPokeTime,
    cboPokePR,
    cboPokeDongle,
    cboPokeSurf,
    txtLevelMinSurf,
    txtLevelMaxSurf,
    cboPokeOR,
    txtLevelMinOR,
    txtLevelMaxOR,
    cboPokeGR,
    txtLevelMinGR,
    txtLevelMaxGR,
    cboPokeSR,
    txtLevelMinSR,
    txtLevelMaxSR,
};

inline constexpr int ControlArrayCount = 22;

// "cboPokeAll", "txtEncRateWalk", ...
[[nodiscard]] std::string_view controlArrayName(ControlArray array);
// False for the five single rate boxes.
[[nodiscard]] bool isIndexed(ControlArray array);
// Number of elements: 1 for a rate box, 12 for cboPokeAll, 5 for cboPokeSurf, ...
[[nodiscard]] int elementCount(ControlArray array);

// One control of the editing surface: an array and an element index (0 for a rate box).
struct ControlRef {
    ControlArray array;
    int index = 0;
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

enum class FieldKind : std::uint8_t {
    Rate,          // 1 byte
    WalkingLevel,  // word
    WaterMaxLevel, // 1 byte
    WaterMinLevel, // 1 byte
    Species,       // word
};

struct RouteField {
    ControlRef control;
    FieldKind kind;
    std::int32_t relativeOffset; // from the block's first byte
    int width;                   // 1 for a byte, 2 for a little-endian word
};

namespace RouteBlockLayout {

inline constexpr int BlockLength = 424;
inline constexpr int FieldCount = 109;
inline constexpr int FieldByteCount = 173;
inline constexpr int UntouchedByteCount = BlockLength - FieldByteCount; // 251

inline constexpr std::int32_t WalkingStart = 0;
inline constexpr std::int32_t SurfStart = 204;
inline constexpr std::int32_t OldRodStart = 292;
inline constexpr std::int32_t GoodRodStart = 336;
inline constexpr std::int32_t SuperRodStart = 380;

// The 109 fields in the order a load reads them and a save writes them: the five
// rates; walking species and level of slots 0 to 11; the time-of-day, radar and
// cartridge species; then for slot 0 to 4 of surf, old, good and super rod in
// turn: species, minimum level, maximum level.
[[nodiscard]] const std::array<RouteField, FieldCount>& fields();

// The absolute offset of every field of the route whose block starts at
// blockOffset, indexed like fields(), computed from the section starts as the
// load does (surf at B + 204, old rod 88 bytes further, then 44 each). The last
// byte of the block must still be a 32-bit offset: blockOffset <= 2147483647 - 424.
[[nodiscard]] std::array<ArchiveOffset, FieldCount> absoluteOffsets(ArchiveOffset blockOffset);

// Position in fields() of the field a control edits; -1 if it edits none.
[[nodiscard]] int fieldIndexOf(ControlRef control);

// Relative offsets, ascending, of the 251 bytes of a block that no field covers.
[[nodiscard]] std::vector<std::int32_t> untouchedBytes();

} // namespace RouteBlockLayout

} // namespace fernwick
