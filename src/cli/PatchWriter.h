// The write of a checked patch, one transaction per route: the file opened once
// for writing and checked to be the one that was checked, every changed record
// read fresh and compared with the record the check saw, then one write of each
// record's changed range and one flush for all.
#pragma once

#include "cli/PatchChecker.h"
#include "data/EncounterFile.h"
#include "data/FileAccess.h"

#include <vector>

namespace fernwick {

namespace PatchWriter {

// Writes routes into the file that `found` describes, through `file` opened for
// writing. Everything that can be known before the first write is checked first:
// the file must still identify as `found`, and each record must still hold what
// the check read, else nothing is written. Throws ArchiveError; its mayHaveWritten
// is true when a write or the flush failed after bytes may have reached the file.
void write(OpenFile& file, const EncounterFile& found, const std::vector<RouteChange>& routes);

// The same, opening found.path for writing through `files`.
void write(FileAccess& files, const EncounterFile& found, const std::vector<RouteChange>& routes);

} // namespace PatchWriter

} // namespace fernwick
