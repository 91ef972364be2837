// Values put into and read from records in memory by their place in the record,
// counted here on their own: a walking slot is 8 bytes from byte 4 (level u32,
// species u32); a water section's slots are 8 bytes from its byte 4 (highest
// level, lowest level, 2 bytes, species u32).
#pragma once

#include "data/record/RecordBytes.h"
#include "data/record/RouteTextFields.h"
#include "editor/PatchChecker.h"

#include <cstdint>
#include <vector>

namespace fernwick::RecordValues {

inline constexpr int Surf = 204;
inline constexpr int OldRod = 292;
inline constexpr int GoodRod = 336;
inline constexpr int SuperRod = 380;
inline constexpr int Swarms = 100;

[[nodiscard]] constexpr int landLevel(int slot) {
    return 4 + 8 * slot;
} // slot from 0
[[nodiscard]] constexpr int landSpecies(int slot) {
    return 8 + 8 * slot;
}
[[nodiscard]] constexpr int waterMax(int section, int slot) {
    return section + 4 + 8 * slot;
}
[[nodiscard]] constexpr int waterMin(int section, int slot) {
    return section + 5 + 8 * slot;
}
[[nodiscard]] constexpr int waterSpecies(int section, int slot) {
    return section + 8 + 8 * slot;
}

inline void put32(RecordBytes& record, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        record.at(static_cast<std::size_t>(offset + i)) =
            static_cast<std::uint8_t>(value >> (8 * i));
    }
}

[[nodiscard]] inline std::uint32_t get32(const RecordBytes& record, int offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | record.at(static_cast<std::size_t>(offset + i));
    }
    return value;
}

// 183 records of zeros, as the route table has rows.
[[nodiscard]] inline std::vector<RecordBytes> emptyRecords() {
    return std::vector<RecordBytes>(183, RecordBytes{});
}

// The records with every change of the check laid over them.
[[nodiscard]] inline std::vector<RecordBytes> applied(std::vector<RecordBytes> records,
                                                      const PatchCheck& check) {
    for (const RouteChange& route : check.routes) {
        for (const FieldChange& change : route.changes) {
            RouteTextFields::write(
                records.at(static_cast<std::size_t>(route.row)),
                RouteTextFields::fields().at(static_cast<std::size_t>(change.field)), change.after);
        }
    }
    return records;
}

} // namespace fernwick::RecordValues
