/*
 * Builds bulk edits that set the species fields of many records. Both public functions end in
 * put(), which edits a copy of the records and returns its difference from the untouched input.
 * They differ in the slots they hand over and in the test a held species must pass before it is
 * overwritten.
 */
#include "editor/SpeciesReplacement.h"

#include "data/record/RouteTextFields.h"

#include <functional>
#include <vector>

namespace fernwick {

namespace SpeciesReplacement {

namespace {

// The records with `species` in every slot of the rows that `takes` takes.
BulkEdit put(std::span<const RecordBytes> records, std::span<const int> rows,
             std::span<const EncounterKinds::KindSlot> slots, std::uint32_t species,
             const std::function<bool(std::uint32_t)>& takes) {
    std::vector<RecordBytes> after(records.begin(), records.end());
    for (const int row : rows) {
        // at() throws std::out_of_range for a row without a record; a negative row is caught too,
        // as the cast makes it a huge index.
        RecordBytes& record = after.at(static_cast<std::size_t>(row));
        for (const EncounterKinds::KindSlot& slot : slots) {
            const TextField& field =
                RouteTextFields::fields().at(static_cast<std::size_t>(slot.species));
            // The test reads the edited copy, so a row listed twice is judged the second time by
            // what the first pass wrote.
            if (takes(RouteTextFields::read(record, field))) {
                RouteTextFields::write(record, field, species);
            }
        }
    }
    return {RecordChanges::between(records, after), {}};
}

} // namespace

BulkEdit replace(std::span<const RecordBytes> records, std::span<const int> rows,
                 const EncounterKinds::Choice& kinds, std::uint32_t from, std::uint32_t to) {
    std::vector<EncounterKinds::KindSlot> slots;
    for (const EncounterKinds::KindSlot& slot : EncounterKinds::allSlots()) {
        if (kinds.holds(slot.kind)) {
            slots.push_back(slot);
        }
    }
    // Capturing by reference is enough here, since put() has finished with the test before this
    // function returns.
    return put(records, rows, slots, to, [&](std::uint32_t held) { return held == from; });
}

BulkEdit fill(std::span<const RecordBytes> records, std::span<const int> rows,
              std::span<const EncounterKinds::KindSlot> slots, std::uint32_t species) {
    return put(records, rows, slots, species, [](std::uint32_t) { return true; });
}

} // namespace SpeciesReplacement

} // namespace fernwick
