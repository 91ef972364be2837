// The fields of a route's text form, the JSON object of one route that the
// disassembly projects keep: each of the window's 109 fields at the width the game
// reads it, and the six fields of the forms and the Unown table that no box shows,
// in the order of the form's keys, which is the order of their bytes in the record.
#pragma once

#include "data/files/LittleEndian.h"
#include "data/record/ControlArrays.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fernwick {

// One value of the text form: a key's single value, an element of its list, or a
// member of an entry of its list.
struct TextField {
    std::string_view key;              // "land_rate", "land_encounters", "swarms", "rate_form0", ...
    int entry = -1;                    // position in the key's list; -1 for a key with one value
    std::string_view member;           // "level", "species", "level_max", "level_min"; empty
                                       // for a single value and for a list of plain species
    std::optional<ControlRef> control; // the window's box; none for the forms and the Unown table
    std::int32_t offset = 0;           // from the record's first byte
    int width = 0;                     // 4, or 1 for the water levels
};

// A key of the text form and the shape of its value.
struct TextKey {
    std::string_view name;
    int entries = 0;      // 0 for a single value, else the length of its list
    bool objects = false; // the list holds objects of members rather than plain values
    int firstField = 0;   // the key's fields are fields()[firstField, firstField + fieldCount)
    int fieldCount = 0;
};

// The text form reads rates, walking levels and species as 32-bit numbers where the
// window's boxes show their lowest byte or word; a water slot's levels are single
// bytes in both.
[[nodiscard]] constexpr int textWidthOf(FieldKind kind) {
    return kind == FieldKind::WaterMaxLevel || kind == FieldKind::WaterMinLevel ? 1 : 4;
}

namespace RouteTextFields {

inline constexpr int FieldCount = 115;
inline constexpr int KeyCount = 25;
// The bytes no field of the text form covers: the 44 unused bytes after the surf
// section (248 to 291) and the two between each water slot's levels and its species.
inline constexpr int UncoveredByteCount = 84;

// In the order of the keys, which is the order of the fields' bytes; within a
// list, entry by entry, and within an entry member by member.
[[nodiscard]] const std::array<TextField, FieldCount>& fields();
[[nodiscard]] const std::array<TextKey, KeyCount>& keys();

// The key named name exactly; none for a name the text form does not have.
[[nodiscard]] const TextKey* findKey(std::string_view name);
// Position in fields() of the field a window box shows; -1 for a control that is not a box.
[[nodiscard]] int fieldIndexOf(ControlRef control);

[[nodiscard]] bool isSpecies(const TextField& field);
// 255 for a single byte, 4294967295 for 32 bits.
[[nodiscard]] std::uint32_t largestValue(const TextField& field);
// Where the field is within a route's object: "land_rate", "swarms[1]",
// "land_encounters[2].level".
[[nodiscard]] std::string path(const TextField& field);
// The same path appended to text.
void appendPath(std::string& text, const TextField& field);

// Throws std::out_of_range: the field does not lie inside the `size` bytes of a record.
[[noreturn]] void refuseOutside(const TextField& field, std::size_t size);
// The field's first byte, once all of its bytes are known to lie inside the
// `size` bytes of a record.
[[nodiscard]] inline std::size_t offsetInside(const TextField& field, std::size_t size) {
    const auto at = static_cast<std::size_t>(field.offset);
    if (field.offset < 0 || at > size || size - at < static_cast<std::size_t>(field.width)) {
        refuseOutside(field, size);
    }
    return at;
}

// The field's value in a 424-byte record, little-endian, and its replacement;
// write keeps the lowest `width` bytes of value. Both throw std::out_of_range
// for a field outside the record. The search and the comparison of two files
// read every field of every route, so the read is inline.
[[nodiscard]] inline std::uint32_t read(std::span<const std::uint8_t> record, const TextField& field) {
    return LittleEndian::read(record, offsetInside(field, record.size()), static_cast<std::size_t>(field.width));
}
void write(std::span<std::uint8_t> record, const TextField& field, std::uint32_t value);
// The value of the field a window box shows, at the text form's width.
[[nodiscard]] std::uint32_t read(std::span<const std::uint8_t> record, ControlRef box);

} // namespace RouteTextFields

} // namespace fernwick
