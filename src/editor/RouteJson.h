// The JSON form of routes, both ways: a record written as one route's object, in
// the keys and order of the disassembly projects' files, inside Fernwick's export
// document; and a route object of a patch taken apart into the values it gives,
// each with its place.
#pragma once

#include "data/formats/EncounterFile.h"
#include "data/record/RouteTextFields.h"
#include "editor/JsonText.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fernwick {

struct ExtraEncounters;

enum class SpeciesStyle { Constants, Numbers };

namespace RouteJson {

inline constexpr std::string_view Format = "fernwick-encounters";
inline constexpr int Version = 2;
// Version 1 named the day species "morning"; import reads it as well.
inline constexpr int OldestVersion = 1;
inline constexpr std::string_view OldDayKey = "morning";
inline constexpr std::string_view DayKey = "day";

// One field's value: a number, or for a species its constant ("SPECIES_STARLY")
// unless style asks for numbers; a stored species value above 493 is a number either way.
[[nodiscard]] Json value(const TextField& field, std::uint32_t stored, SpeciesStyle style);

// A species as value() writes it: its constant unless style asks for numbers, a
// number above 493 either way.
[[nodiscard]] Json species(std::uint32_t stored, SpeciesStyle style);

// {"land_rate", "land_encounters", …, "super_rod_encounters"} of one record, in
// the keys and order of the community's files.
[[nodiscard]] Json fields(const RecordBytes& record, SpeciesStyle style);

// {"row", "name", "id", "land_rate", …, "super_rod_encounters"} of one record.
[[nodiscard]] Json route(int row, const RecordBytes& record, SpeciesStyle style);

// One record as the community keeps it in a file of its own: fields(), then for
// Mt. Coronet B1F and the Trophy Garden their key of encdata_ex when `extra` is
// given (ExtraEncountersJson), then "map_category" {"map_type": "field" |
// "dungeon", "map_number"}.
[[nodiscard]] Json communityRecord(int row, const RecordBytes& record, SpeciesStyle style,
                                   const ExtraEncounters* extra = nullptr);

// Keys of a community record that say nothing of the record itself: its Pokédex
// area, and the two that come from encdata_ex (the elusive rod's catch of Mt.
// Coronet B1F, the Trophy Garden's daily species), which the import reads apart
// (ExtraEncountersJson), in a record's file or a route of the document alike.
// The route's check passes them by.
[[nodiscard]] bool isCommunityOnlyKey(std::string_view key);

// "encounters_route_201.json", the file of row 140 in the community's layout.
[[nodiscard]] std::string communityFileName(int row);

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
// order written; "row", "name" and "id" are left to the caller, and so are the
// community's keys that change nothing. A list shorter than the key's gives its
// first entries and leaves the rest; null stands for an entry left as it is.
// "morning" is the old name of "day". A key the text form does not have, both
// "day" and "morning", a list longer than the key's, or an entry that is no object
// comes as a problem in its place among the values.
[[nodiscard]] std::vector<Given> given(const Json& route, const std::string& place);

} // namespace RouteJson

} // namespace fernwick
