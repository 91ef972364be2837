// The guards before the command line writes a file (an export, an import): never
// over a file Fernwick reads from, nor a file whose mode forbids writing, unless
// --force says so. The write itself is a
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

// Why the file at path is not written without --force when its mode lets no one
// write it: "it is read-only (its mode forbids writing); give --force to write
// it anyway"; none for any other file.
[[nodiscard]] std::optional<std::string> forbiddenByMode(const std::filesystem::path& path);

} // namespace OutputFile

} // namespace fernwick
