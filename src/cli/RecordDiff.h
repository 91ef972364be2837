// The differences between two records of one route, field by field of the text
// form, and byte by byte where no field covers the bytes (the unused bytes after
// the surf section and the two after each water slot's levels).
#pragma once

#include "data/formats/EncounterFile.h"
#include "data/record/RouteTextFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fernwick {

namespace RecordDiff {

// One difference: a field of the text form with both values, or a byte no field
// covers (its offset in the record) with both bytes.
struct Difference {
    const TextField* field = nullptr;
    int byte = -1;
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};

// The fields whose values differ, in the text form's order, then the other bytes
// that differ, by offset.
[[nodiscard]] std::vector<Difference> differences(const RecordBytes& a, const RecordBytes& b);

// One line for each field whose value differs ("row 140 Route 201: land_rate 30 → 45"),
// then one for each other byte that differs ("row 140 Route 201: byte 250, in no
// field, 0x12 → 0x34"); none for equal records.
[[nodiscard]] std::vector<std::string> lines(int row, const RecordBytes& a, const RecordBytes& b);

} // namespace RecordDiff

} // namespace fernwick
