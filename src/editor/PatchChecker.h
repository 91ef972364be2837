// A patch checked against the file it is to change, before anything is written:
// its shape, every value it gives against the window's rules, and each water
// slot's levels in order once the patch is applied. A value equal to what the
// record holds is never refused and never counts as a change.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "editor/JsonText.h"
#include "editor/Mistake.h"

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

// A field the patch gives a value that the rules take, whether or not it differs
// from the file's: the import writes all of them, so that one run again after a
// failed write or flush puts every value of the patch on the disk.
struct GivenField {
    int row;
    int field; // position in RouteTextFields::fields()
};

struct PatchCheck {
    // Every mistake of the patch, in the order of the text.
    std::vector<Mistake> mistakes;
    // The routes the patch changes, in its order; empty when there are mistakes.
    std::vector<RouteChange> routes;
    // Every field the patch gives, changed or not, in its order; empty when there are mistakes.
    std::vector<GivenField> given;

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

// A species as a patch gives it, its constant, its name (in any case) or its
// number, for a place that holds `stored`: the number, or why the value is none
// (with the closest names). A number equal to `stored` is taken whatever it is.
struct SpeciesValue {
    std::optional<std::uint32_t> value;
    std::string problem;
};
[[nodiscard]] SpeciesValue speciesValue(const Json& value, std::uint32_t stored);

// Reads patchText as a patch and checks it against `records`, the record of every
// row of the route table (row 0 first) as one read of the file gave them. A
// mistake of the patch is never thrown.
[[nodiscard]] PatchCheck check(std::string_view patchText, std::span<const RecordBytes> records);
// The same for a patch already read by JsonText::parse, with its mistakes if it
// could not be read.
[[nodiscard]] PatchCheck check(JsonText::Parsed parsed, std::span<const RecordBytes> records);

// The same, the records read through `file` (identified as `found`) with one read.
// Throws ArchiveError when they cannot be read.
[[nodiscard]] PatchCheck check(std::string_view patchText, OpenFile& file, const EncounterFile& found);

// Checks route objects given one by one against `records`, as check does those of
// a patch's "routes".
[[nodiscard]] PatchCheck check(std::span<const PatchRoute> routes, std::span<const RecordBytes> records);

} // namespace PatchChecker

} // namespace fernwick
