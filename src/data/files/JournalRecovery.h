// What an opening does about a journal beside the file: an opening for reading
// never writes and refuses while a journal is there; an opening for editing
// finishes the write of a journal that is the file's own (JournalFormat::judge)
// and refuses, naming it, any other, which it neither uses nor removes.
#pragma once

#include "data/files/FileAccess.h"

#include <filesystem>

namespace fernwick::JournalRecovery {

// Throws ArchiveError when a journal lies beside file: "an earlier write of
// Fernwick was cut off; open the file for editing to finish it", and what
// stands in the way of that when the file or its folder cannot be written.
void refuseForReading(const std::filesystem::path& file);

// Finishes, from its journal, a write to file that a kill or a crash cut short:
// descriptor is file opened for reading and writing, opened its identity. True
// when it wrote. Throws ArchiveError naming file and the journal when the
// journal is not the file's own, cannot be read, or cannot be removed after its
// write was finished.
[[nodiscard]] bool finish(const std::filesystem::path& file, int descriptor, const FileIdentity& opened);

} // namespace fernwick::JournalRecovery
