// One species put in place of another in many routes at once, or into chosen
// slots whatever they hold. Levels, rates and every other field stay.
#pragma once

#include "data/record/RecordBytes.h"
#include "editor/EncounterKinds.h"
#include "editor/RecordChanges.h"

#include <cstdint>
#include <span>

namespace fernwick {

namespace SpeciesReplacement {

// Every slot of the chosen kinds in the chosen rows that holds `from` holds `to`.
[[nodiscard]] BulkEdit replace(std::span<const RecordBytes> records, std::span<const int> rows,
                               const EncounterKinds::Choice& kinds, std::uint32_t from,
                               std::uint32_t to);

// Every one of `slots` in the chosen rows holds `species`.
[[nodiscard]] BulkEdit fill(std::span<const RecordBytes> records, std::span<const int> rows,
                            std::span<const EncounterKinds::KindSlot> slots, std::uint32_t species);

} // namespace SpeciesReplacement

} // namespace fernwick
