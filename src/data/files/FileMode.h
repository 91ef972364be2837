// A file whose mode forbids writing is written by the command line only when
// --force says so: the superuser could write it all the same, and would do so
// without a word.
#pragma once

#include <filesystem>
#include <string>

namespace fernwick {

namespace FileMode {

// Whether the file at path exists and its mode lets no one write it (on Windows,
// its read-only attribute). A symbolic link is judged by what it leads to.
[[nodiscard]] bool forbidsWriting(const std::filesystem::path& path);

// "it is read-only (its mode forbids writing); give --force to write it anyway"
[[nodiscard]] std::string refusal();

} // namespace FileMode

} // namespace fernwick
