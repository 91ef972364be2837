#include "editor/SpeciesFinder.h"

#include "data/RecordRange.h"
#include "data/RouteTextFields.h"

namespace fernwick {

namespace SpeciesFinder {

std::vector<SpeciesPlace> find(std::span<const RecordBytes> records, std::uint32_t species) {
    std::vector<SpeciesPlace> places;
    for (std::size_t row = 0; row < records.size(); ++row) {
        const RecordBytes& record = records[row];
        for (const EncounterChances::Slot& slot : EncounterChances::speciesSlots()) {
            if (RouteTextFields::read(record, slot.species) != species) {
                continue;
            }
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
