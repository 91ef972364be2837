/*
 * Joins path and reason into the what() text, keeping each separately.
 */
#include "data/files/ArchiveError.h"

#include <utility>

namespace fernwick {

// The base is built first, before path and reason are moved from.
ArchiveError::ArchiveError(std::filesystem::path path, std::string reason, bool mayHaveWritten)
    : std::runtime_error(path.string() + ": " + reason), path_(std::move(path)), reason_(std::move(reason)),
      mayHaveWritten_(mayHaveWritten) {}

} // namespace fernwick
