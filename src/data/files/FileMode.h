// What a file's mode says of writing it. A user whose rights pass over the mode
// (the superuser) could write a file whose owner made it read-only, and would
// do so without a word; Fernwick asks the mode itself.
#pragma once

#include <filesystem>

namespace fernwick {

namespace FileMode {

// Whether the file at path exists and its mode lets no one write it (on Windows,
// its read-only attribute). A symbolic link is judged by what it leads to.
[[nodiscard]] bool forbidsWriting(const std::filesystem::path& path);

} // namespace FileMode

} // namespace fernwick
