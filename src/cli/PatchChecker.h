// A patch checked against the file it is to change, before anything is written:
// its shape, every value it gives against the window's rules, and each water
// slot's levels in order once the patch is applied. A value equal to what the
// record holds is never refused and never counts as a change.
#pragma once

#include "cli/JsonText.h"
#include "cli/Mistake.h"
#include "data/EncounterFile.h"
#include "data/FileAccess.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

struct FieldChange {
    int field; // position in RouteTextFields::fields()
    std::uint32_t before;
    std::uint32_t after;
};

struct RouteChange {
    int row;
    RecordBytes record; // as it was read for the check
    std::vector<FieldChange> changes;
};

struct PatchCheck {
    // Every mistake of the patch, in the order of the text.
    std::vector<Mistake> mistakes;
    // The routes the patch changes, in its order; empty when there are mistakes.
    std::vector<RouteChange> routes;

    [[nodiscard]] std::size_t changeCount() const;
};

// One route object of a patch, where it stands ("routes[0]", or a file's name for
// a record in a file of its own) and the row it is for when that is known from
// outside the object (the file's name or --route); else the object names it.
struct PatchRoute {
    const Json* object = nullptr;
    std::string place;
    std::optional<int> row;
};

namespace PatchChecker {

// Reads patchText as a patch and checks it against the records of the routes it
// names, each read through `file` (identified as `found`). Throws ArchiveError when
// a record cannot be read; a mistake of the patch is never thrown.
[[nodiscard]] PatchCheck check(std::string_view patchText, OpenFile& file, const EncounterFile& found);

// Checks route objects given one by one, as check does those of a patch's "routes".
[[nodiscard]] PatchCheck check(std::span<const PatchRoute> routes, OpenFile& file, const EncounterFile& found);

} // namespace PatchChecker

} // namespace fernwick
