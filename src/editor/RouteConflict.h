// A save stopped before writing because another program changed, since the
// route was loaded, a field the user changed as well.
#pragma once

#include "data/record/ControlArrays.h"
#include "editor/RouteError.h"

#include <string>
#include <vector>

namespace fernwick {

class RouteConflict : public RouteError {
public:
    struct Field {
        ControlRef box;
        std::string inFile; // the value the file holds now, as a box shows it
        std::string inBox;  // the value the user gave it
    };

    RouteConflict(const std::string& message, std::vector<Field> fields)
        : RouteError(message, false), fields_(std::move(fields)) {}

    // The fields both changed, in the order of the record.
    [[nodiscard]] const std::vector<Field>& fields() const noexcept { return fields_; }
    // One line per field: "WALK [ALL TIME], slot 3, level: 25 in the file, 30 here\n".
    [[nodiscard]] std::string details() const;

private:
    std::vector<Field> fields_;
};

} // namespace fernwick
