// Every place over the 183 routes where a species can be met: each species box
// that holds it, with the slot's chance, levels and the section's rate. The search
// behind the command line's find, and the window's species finder to come.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "editor/EncounterChances.h"

#include <cstdint>
#include <span>
#include <vector>

namespace fernwick {

struct SpeciesPlace {
    int row; // of the route table
    EncounterChances::Slot slot;
    // As the text form reads them from the record.
    std::uint32_t rate; // of the slot's section
    std::uint32_t minimumLevel;
    std::uint32_t maximumLevel;
};

namespace SpeciesFinder {

// The places of species in records, where records[i] is row i's record: row by
// row, and within a row in the order of EncounterChances::speciesSlots(). species is
// compared with the stored value as the text form reads it.
[[nodiscard]] std::vector<SpeciesPlace> find(std::span<const RecordBytes> records, std::uint32_t species);

// The same over the file that `found` describes, read through `file` with one read
// of the archive's record range. Throws ArchiveError as RecordRange::readAll does.
[[nodiscard]] std::vector<SpeciesPlace> find(OpenFile& file, const EncounterFile& found, std::uint32_t species);

} // namespace SpeciesFinder

} // namespace fernwick
