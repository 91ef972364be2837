// All 183 route records of an encounter file with one read: they lie back to back
// in the archive, so one range holds them.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"

#include <vector>

namespace fernwick {

namespace RecordRange {

// The record of every row of the route table, row 0 first, read from `file` with
// one read of the range from the first record's first byte to the last record's
// last. Throws ArchiveError when the range does not lie inside the archive that
// `found` describes, or `file` is no longer as long as the file that was identified.
[[nodiscard]] std::vector<RecordBytes> readAll(OpenFile& file, const EncounterFile& found);

} // namespace RecordRange

} // namespace fernwick
