// A load or a save of a route that could not be done, told in words a user can
// act on, with how much of the route reached the archive.
#pragma once

#include <stdexcept>
#include <string>

namespace fernwick {

class RouteError : public std::runtime_error {
public:
    // message is UTF-8 and ends by saying whether the archive was changed.
    RouteError(const std::string& message, int fieldsWritten)
        : std::runtime_error(message), fieldsWritten_(fieldsWritten) {}

    // Fields of the route written before the failure, 0 to 109; 0 for every
    // failed load and for a save stopped by its checks.
    [[nodiscard]] int fieldsWritten() const noexcept { return fieldsWritten_; }
    [[nodiscard]] bool archiveChanged() const noexcept { return fieldsWritten_ > 0; }

private:
    int fieldsWritten_;
};

} // namespace fernwick
