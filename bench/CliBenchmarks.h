// The command line's export of all 183 routes of the game's ROM of 64 MiB, and
// its import of a patch that changes one value of every route of a bare
// archive. The export's floor is one read of the records and the same JSON
// written by the same library; the import's, the patch parsed by the same
// library, one identification of the file, one read of the records, one write
// and the flush, made with the bare system calls through one opening.
#pragma once

#include "bench/CountingFileAccess.h"

#include <optional>

namespace fernwick {

namespace CliBenchmarks {

inline constexpr const char* Export = "export/cli";
inline constexpr const char* ExportFloor = "export/floor";
inline constexpr const char* Import = "import/cli";
inline constexpr const char* ImportFloor = "import/floor";

// What one step moved, from the first, unmeasured round; nothing while the
// benchmark has not run.
[[nodiscard]] std::optional<FileTranscript> exportTranscript();
[[nodiscard]] std::optional<FileTranscript> importTranscript();
[[nodiscard]] std::optional<FileTranscript> importFloorTranscript();

void registerAll();

} // namespace CliBenchmarks

} // namespace fernwick
