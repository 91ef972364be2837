// The JSON form of routes, both ways: a record written as one route's object, in
// the keys and order of the disassembly projects' files, inside Fernwick's export
// document; and a route object of a patch taken apart into the values it gives,
// each with its place.
#pragma once

#include "editor/JsonText.h"
#include "data/EncounterFile.h"
#include "data/RouteTextFields.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

enum class SpeciesStyle { Constants, Numbers };

namespace RouteJson {

inline constexpr std::string_view Format = "fernwick-encounters";
inline constexpr int Version = 1;

// One field's value: a number, or for a species its constant ("SPECIES_STARLY")
// unless style asks for numbers; a stored species value above 493 is a number either way.
[[nodiscard]] Json value(const TextField& field, std::uint32_t stored, SpeciesStyle style);

// {"row", "name", "land_rate", "land_encounters", …, "super_rod_encounters"} of one record.
[[nodiscard]] Json route(int row, const RecordBytes& record, SpeciesStyle style);

// {"file": NAME, "game": "diamond" | "pearl" | "platinum" | null, "code": "ADAE" | null}:
// the game as the file says it (or --game for a bare archive), the code of a ROM.
[[nodiscard]] Json source(const EncounterFile& found);

// The export document: format, version, source and the routes of `rows`, whose
// records are records[i] for rows[i].
[[nodiscard]] Json document(const EncounterFile& found, std::span<const int> rows,
                            std::span<const RecordBytes> records, SpeciesStyle style);

// One value a patch gives: the field (its position in RouteTextFields::fields()),
// where it is, and the JSON value as written; or, where the route object's shape
// is wrong, what is wrong there (and no field).
struct Given {
    int field = -1;
    std::string place;
    Json value;
    std::string problem;
};

// The values a patch's route object gives under the text form's keys, in the
// order written; "row" and "name" are left to the caller. A key the text form does
// not have, a list of the wrong length, or an entry that is no object (null stands
// for an entry left as it is) comes as a problem in its place among the values.
[[nodiscard]] std::vector<Given> given(const Json& route, const std::string& place);

} // namespace RouteJson

} // namespace fernwick
