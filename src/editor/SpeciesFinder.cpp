#include "editor/SpeciesFinder.h"

#include "data/RecordRange.h"
#include "data/RouteTextFields.h"

#include <array>

namespace fernwick {

namespace SpeciesFinder {

namespace {

// The text form's field of each slot's species box, found once: the search
// reads every one of every route.
const std::array<const TextField*, EncounterChances::SlotCount>& speciesFields() {
    static const auto Fields = [] {
        std::array<const TextField*, EncounterChances::SlotCount> fields{};
        const auto& slots = EncounterChances::speciesSlots();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const int field = RouteTextFields::fieldIndexOf(slots[i].species);
            fields[i] = &RouteTextFields::fields().at(static_cast<std::size_t>(field));
        }
        return fields;
    }();
    return Fields;
}

} // namespace

std::vector<SpeciesPlace> find(std::span<const RecordBytes> records, std::uint32_t species) {
    std::vector<SpeciesPlace> places;
    const auto& slots = EncounterChances::speciesSlots();
    const auto& fields = speciesFields();
    for (std::size_t row = 0; row < records.size(); ++row) {
        const RecordBytes& record = records[row];
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (RouteTextFields::read(record, *fields[i]) != species) {
                continue;
            }
            const EncounterChances::Slot& slot = slots[i];
            places.push_back({static_cast<int>(row), slot,
                              RouteTextFields::read(record, EncounterChances::rateBox(slot.section)),
                              RouteTextFields::read(record, slot.minimumLevel),
                              RouteTextFields::read(record, slot.maximumLevel)});
        }
    }
    return places;
}

std::vector<SpeciesPlace> find(OpenFile& file, const EncounterFile& found, std::uint32_t species) {
    const std::vector<RecordBytes> records = RecordRange::readAll(file, found);
    return find(records, species);
}

} // namespace SpeciesFinder

} // namespace fernwick
