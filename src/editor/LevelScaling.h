// Levels of many routes at once: multiplied by a factor or moved by an amount,
// rounded half up, kept within 1 to 100 and each water slot's lowest level no
// higher than its highest. Slots that hold species 0 (nothing is met there) are
// left as they are.
#pragma once

#include "data/record/RecordBytes.h"
#include "editor/EncounterKinds.h"
#include "editor/RecordChanges.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace LevelScaling {

inline constexpr std::uint32_t LowestLevel = 1;
inline constexpr std::uint32_t HighestLevel = 100;

// A level's new value: level × numerator / denominator rounded half up, or
// level + addend (which may be below 0).
struct Scale {
    bool multiply = true;
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
    std::int64_t addend = 0;

    [[nodiscard]] std::int64_t apply(std::uint32_t level) const;
    // "× 1.5", "+ 10", "- 3", as the notes show it.
    std::string text;
};

// A factor as --by gives it: a positive decimal number of at most six places
// after its point ("1.5", "2", "0.75"), exactly, so that every machine rounds
// alike; none for any other text.
[[nodiscard]] std::optional<Scale> factor(std::string_view text);
// An amount as --add gives it: a whole number from -100 to 100 ("10", "-5").
[[nodiscard]] std::optional<Scale> amount(std::string_view text);

// The records (every row of the route table) with the levels of the chosen
// rows' slots of the chosen kinds scaled; the notes say where a level was kept
// within 1 to 100 and where a water slot's two levels were put in order.
[[nodiscard]] BulkEdit scale(std::span<const RecordBytes> records, std::span<const int> rows,
                             const EncounterKinds::Choice& kinds, const Scale& scale);

} // namespace LevelScaling

} // namespace fernwick
