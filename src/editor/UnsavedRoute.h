// A route with unsaved edits as the boxes hold them, kept in a file when the
// program is ended without a chance to ask (SIGTERM, a logout that allows no
// question), so that the next start can give the edits back.
#pragma once

#include "data/record/RouteBlockLayout.h"
#include "editor/RouteForm.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fernwick {

struct UnsavedRoute {
    struct Box {
        std::string text;          // a rate or level box's text, a species box's text
        SpeciesNumber selected = -1; // a species box's selected row, -1 for none
        friend bool operator==(const Box&, const Box&) = default;
    };

    std::string archivePath; // the file's path as the system's bytes
    std::string fileName;    // its last part, for the question at the next start
    int row = -1;            // the route list's row
    std::string routeName;   // "Route 201"
    std::array<Box, RouteBlockLayout::FieldCount> boxes{}; // in the order of RouteBlockLayout::fields()

    friend bool operator==(const UnsavedRoute&, const UnsavedRoute&) = default;

    // Reads every box of the form.
    void capture(const RouteForm& form);
    // Puts every box back as it was captured; a rate or level box through
    // setText, so that the window's rules and marks follow as for typing.
    void apply(RouteForm& form) const;

    // The JSON text of the file ("format": "fernwick-unsaved-route"); the path
    // is kept as hex digits of its bytes, since a name need not be UTF-8.
    [[nodiscard]] std::string toJson() const;
    // Nothing for a text that is not such a file, or not whole.
    [[nodiscard]] static std::optional<UnsavedRoute> fromJson(std::string_view text);
};

} // namespace fernwick
