// A file a command reads: opened for reading and identified by its bytes as a bare
// encounter archive or a Diamond or Pearl ROM.
#pragma once

#include "data/EncounterFile.h"
#include "data/FileAccess.h"

#include <filesystem>
#include <memory>

namespace fernwick {

struct InputFile {
    std::unique_ptr<OpenFile> opened;
    EncounterFile found;

    // Throws ArchiveError (path, reason) when the file cannot be opened or is
    // not an encounter file.
    [[nodiscard]] static InputFile open(FileAccess& files, const std::filesystem::path& path);
};

} // namespace fernwick
