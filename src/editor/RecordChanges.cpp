/*
 * Walks both sets of records together, row by row and field by field, and gathers the values that
 * differ into a patch check, with no mistakes added.
 */
#include "editor/RecordChanges.h"

#include "data/record/RouteTextFields.h"

#include <cassert>

namespace fernwick {

namespace RecordChanges {

PatchCheck between(std::span<const RecordBytes> before, std::span<const RecordBytes> after) {
    assert(before.size() == after.size());
    PatchCheck check;
    const auto& fields = RouteTextFields::fields();
    for (std::size_t row = 0; row < before.size(); ++row) {
        RouteChange route{static_cast<int>(row), before[row], {}};
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::uint32_t was = RouteTextFields::read(before[row], fields[i]);
            const std::uint32_t now = RouteTextFields::read(after[row], fields[i]);
            if (was != now) {
                route.changes.push_back({static_cast<int>(i), was, now});
                // The same change goes into given as a bare pair of row and field, beside the old
                // and new values kept under its route.
                check.given.push_back({static_cast<int>(row), static_cast<int>(i)});
            }
        }
        // A row without changes gets no entry, so a position in check.routes is not a row number.
        if (!route.changes.empty()) {
            check.routes.push_back(std::move(route));
        }
    }
    return check;
}

} // namespace RecordChanges

} // namespace fernwick
