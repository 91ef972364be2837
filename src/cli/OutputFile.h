// A file the command line writes whole (an export): written beside its target,
// flushed to the disk and renamed over it, so that a full disk or a crash leaves
// either the old file or the new one; and never a file Fernwick reads from.
#pragma once

#include "data/files/FileAccess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

namespace OutputFile {

// What the file at path is when Fernwick recognises it by its first bytes: "a DS
// ROM" or "an archive (NARC)"; none for a file it does not recognise or that does
// not exist.
[[nodiscard]] std::optional<std::string> recognised(FileAccess& files, const std::filesystem::path& path);

// Replaces the file at path (or, for a symbolic link, the file it leads to) with
// text: a new file in the same folder, written, flushed and renamed over the old
// one, with the old one's permissions. The reason in words when it cannot; the
// old file is then as it was and the new one gone.
[[nodiscard]] std::optional<std::string> replace(const std::filesystem::path& path, std::string_view text);

} // namespace OutputFile

} // namespace fernwick
