// The guard before the command line writes a file whole (an export): never over
// a file Fernwick reads from, unless --force says so. The write itself is a
// FileReplacement, so that a full disk or a crash leaves the old file or the new one.
#pragma once

#include "data/files/FileAccess.h"

#include <filesystem>
#include <optional>
#include <string>

namespace fernwick {

namespace OutputFile {

// What the file at path is when Fernwick recognises it by its first bytes: "a DS
// ROM" or "an archive (NARC)"; none for a file it does not recognise or that does
// not exist.
[[nodiscard]] std::optional<std::string> recognised(FileAccess& files, const std::filesystem::path& path);

} // namespace OutputFile

} // namespace fernwick
