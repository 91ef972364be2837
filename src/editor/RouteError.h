// A load or a save of a route that could not be done, told in words a user can
// act on, with whether the file may have been changed.
#pragma once

#include <stdexcept>
#include <string>

namespace fernwick {

class RouteError : public std::runtime_error {
public:
    // message is UTF-8 and ends by saying whether the file was changed.
    RouteError(const std::string& message, bool archiveMayHaveChanged)
        : std::runtime_error(message), archiveMayHaveChanged_(archiveMayHaveChanged) {}

    // False for every failed load, for a save stopped by its checks and for a
    // write refused before its first byte; true only when a write failed after
    // it may have reached the file.
    [[nodiscard]] bool archiveMayHaveChanged() const noexcept { return archiveMayHaveChanged_; }

private:
    bool archiveMayHaveChanged_;
};

} // namespace fernwick
