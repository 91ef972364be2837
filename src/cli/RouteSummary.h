// One route for a reader, as show prints it: every species box as a row of a table
// (kind, slot, chance, levels, species), the rates and the forms, then each
// species' total chance on the grass in each condition and on the water with each
// way of fishing or surfing.
#pragma once

#include "data/formats/EncounterFile.h"

#include <iosfwd>

namespace fernwick {

namespace RouteSummary {

// The grass summary's columns are the morning, the day and the night; then a
// swarm, the radar and each game in the second slot, each alone, in the morning,
// so that a column shows the one rule it names.
void print(std::ostream& out, int row, const RecordBytes& record, const EncounterFile& found);

} // namespace RouteSummary

} // namespace fernwick
