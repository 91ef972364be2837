/*
 * Searches route records for a species number and reports each slot that holds it, together with
 * that slot's rate and levels. The overload taking a file reads the records and hands them to the
 * one that searches memory. That one compares the value at each precomputed offset and reads the
 * other fields only on a match.
 */
#include "editor/SpeciesFinder.h"

#include "data/files/LittleEndian.h"
#include "data/formats/RecordRange.h"
#include "data/record/RouteTextFields.h"

#include <array>
#include <cassert>

namespace fernwick {

namespace SpeciesFinder {

namespace {

// Where each slot's species box keeps its 32-bit value in a record, found
// once: the search reads every one of every route.
const std::array<std::size_t, EncounterChances::SlotCount>& speciesOffsets() {
    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together. Entry i belongs to speciesSlots()[i], and find relies on that shared order.
    static const auto Offsets = [] {
        std::array<std::size_t, EncounterChances::SlotCount> offsets{};
        const auto& slots = EncounterChances::speciesSlots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int index = RouteTextFields::fieldIndexOf(slots[i].species);
            // A missing field would give a negative index, which becomes a huge size_t here, so
            // at() throws instead of reading outside the table.
            const TextField& field = RouteTextFields::fields().at(static_cast<std::size_t>(index));
            assert(field.width == 4);
            offsets[i] = RouteTextFields::offsetInside(field, RecordLength);
        }
        return offsets;
    }();
    return Offsets;
}

} // namespace

std::vector<SpeciesPlace> find(std::span<const RecordBytes> records, std::uint32_t species) {
    std::vector<SpeciesPlace> places;
    const auto& slots = EncounterChances::speciesSlots();
    const auto& offsets = speciesOffsets();
    for (std::size_t row = 0; row < records.size(); ++row) {
        const RecordBytes& record = records[row];
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (LittleEndian::read32(record, offsets[i]) != species) {
                continue;
            }
            const EncounterChances::Slot& slot = slots[i];
            // A species in several slots of one route gives one place per slot, all with the same
            // row.
            places.push_back({static_cast<int>(row), slot,
                              RouteTextFields::read(record, EncounterChances::rateBox(slot.section)),
                              RouteTextFields::read(record, slot.minimumLevel),
                              RouteTextFields::read(record, slot.maximumLevel)});
        }
    }
    return places;
}

std::vector<SpeciesPlace> find(OpenFile& file, const EncounterFile& found, std::uint32_t species) {
    const RecordRange::Records records = RecordRange::readAll(file, found);
    return find(records, species);
}

} // namespace SpeciesFinder

} // namespace fernwick
