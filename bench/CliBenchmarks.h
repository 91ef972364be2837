// The command line's export and import on the game's ROM of 64 MiB: exporting
// all 183 routes, and importing a patch that changes one value, each against
// the floor of moving the same bytes, the same reads (and writes, and the
// flush) made with the bare system calls through one opening.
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

void registerAll();

} // namespace CliBenchmarks

} // namespace fernwick
