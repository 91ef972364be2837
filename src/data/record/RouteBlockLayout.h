// Where every editable value lies inside a route's 424-byte block, how wide it
// is and which control shows it, in load and save order, derived from the record
// layout of Diamond, Pearl and Platinum (fieldsOf derives them from any layout).
#pragma once

#include "data/files/ArchiveOffset.h"
#include "data/record/ControlArrays.h"
#include "data/record/RecordLayout.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

struct RouteField {
    ControlRef control;
    FieldKind kind;
    std::int32_t relativeOffset; // from the block's first byte
    int width;                   // 1 for a byte, 2 for a little-endian word
};

namespace RouteBlockLayout {

// The layout the fields below are derived from.
inline constexpr const RecordLayout& Layout = RecordLayouts::DiamondPearlPlatinum;

inline constexpr int BlockLength = Layout.geometry.recordLength;
inline constexpr int FieldCount = 109;
inline constexpr int FieldByteCount = 173;
inline constexpr int UntouchedByteCount = BlockLength - FieldByteCount; // 251

inline constexpr std::int32_t WalkingStart = Layout.section(Section::Walking).start;
inline constexpr std::int32_t SurfStart = Layout.section(Section::Surf).start;
inline constexpr std::int32_t OldRodStart = Layout.section(Section::OldRod).start;
inline constexpr std::int32_t GoodRodStart = Layout.section(Section::GoodRod).start;
inline constexpr std::int32_t SuperRodStart = Layout.section(Section::SuperRod).start;

// The 109 fields in the order a load reads them and a save writes them: the five
// rates; walking species and level of slots 0 to 11; the time-of-day, radar and
// cartridge species; then for slot 0 to 4 of surf, old, good and super rod in
// turn: species, minimum level, maximum level.
[[nodiscard]] const std::array<RouteField, FieldCount>& fields();
// The same fields of any family's layout, in its load order.
[[nodiscard]] std::vector<RouteField> fieldsOf(const RecordLayout& layout);

// The absolute offset of every field of the route whose block starts at
// blockOffset, indexed like fields(), computed from the section starts as the
// layout's section starts (surf at B + 204, old rod 88 bytes further, then 44 each). The last
// byte of the block must still be a 32-bit offset: blockOffset <= 2147483647 - 424.
[[nodiscard]] std::array<ArchiveOffset, FieldCount> absoluteOffsets(ArchiveOffset blockOffset);

// Position in fields() of the field a control edits; -1 if it edits none.
[[nodiscard]] int fieldIndexOf(ControlRef control);

// The field's value in a route's record, a little-endian byte or word (0 to
// 65535), and its replacement: write stores the lowest `width` bytes of value.
// Both throw std::out_of_range when the field lies outside `record`.
[[nodiscard]] std::uint32_t read(std::span<const std::uint8_t> record, const RouteField& field);
void write(std::span<std::uint8_t> record, const RouteField& field, std::uint32_t value);

// Relative offsets, ascending, of the 251 bytes of a block that no field covers.
[[nodiscard]] std::vector<std::int32_t> untouchedBytes();

} // namespace RouteBlockLayout

} // namespace fernwick
