// The ArchiveError an action throws, kept for a closer look at its path and
// reason; no value when the action succeeds. Other exceptions pass through.
#pragma once

#include "data/files/ArchiveError.h"

#include <optional>

namespace fernwick {

template <typename Action>
[[nodiscard]] std::optional<ArchiveError> archiveErrorOf(Action&& action) {
    try {
        action();
    } catch (const ArchiveError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace fernwick
