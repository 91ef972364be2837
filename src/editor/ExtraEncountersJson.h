// The extra encounters of encdata_ex (ExtraEncounters) in the community's JSON,
// both ways: Mt. Coronet B1F's record file carries "elusive_rod_encounter"
// (Feebas, with the map dimensions and tiles of its fishing spots), the Trophy
// Garden's "daily_encounters" (16 species), and two files of their own hold
// the honey trees ({"common", "uncommon", "rare"}, 6 species each) and the
// Great Marsh's binoculars ({"before_national_dex", "after_national_dex"}, 32
// each, and "binocular_coords", 36 {"x", "y"}). The tiles and the coordinates
// are read only: a patch may give them as the file holds them.
#pragma once

#include "data/formats/ExtraEncounters.h"
#include "editor/JsonText.h"
#include "editor/Mistake.h"
#include "editor/RouteJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

namespace ExtraEncountersJson {

// The values of one file or key of the community's layout.
enum class Group { ElusiveRod, DailyEncounters, HoneyTree, GreatMarsh };
inline constexpr Group Groups[] = {Group::ElusiveRod, Group::DailyEncounters, Group::HoneyTree, Group::GreatMarsh};

// "elusive_rod_encounter", "daily_encounters", "honey_tree", "great_marsh_lookout".
[[nodiscard]] std::string_view name(Group group);

// The group that a record's file carries after its fields, under its name: the
// elusive rod in row 22's (Mt. Coronet B1F), the daily species in row 117's
// (the Trophy Garden); none for every other row.
[[nodiscard]] std::optional<Group> groupOfRow(int row);

// The group a key of a record's file is ("elusive_rod_encounter"); none for another key.
[[nodiscard]] std::optional<Group> groupOfKey(std::string_view key);

// "encounters_honey_tree.json", "encounters_great_marsh_lookout.json": the two
// groups with files of their own. Empty for the two that lie in a record's file.
[[nodiscard]] std::string fileName(Group group);

// The group whose own file has this name; none for another name.
[[nodiscard]] std::optional<Group> groupOfFileName(std::string_view fileName);

// The group's value in the keys and order of the community's files; species
// as constants unless style asks for numbers (a value above 493 is a number).
[[nodiscard]] Json value(Group group, const ExtraEncounters& values, SpeciesStyle style);

// One species a patch changes: where it is ("encounters_honey_tree.json.rare[5]")
// and its values before and after.
struct Change {
    std::string place;
    std::uint32_t before = 0;
    std::uint32_t after = 0;
};

// Lays `given`, the group's value as a patch writes it at `place`, over `values`:
// a list may be shorter than the group's and leaves its other entries, null leaves
// an entry; every changed species is added to `changes`. Whatever cannot be taken
// (a key the group has not, a list too long, no species, the read-only tiles or
// coordinates other than `values` holds them) is added to `mistakes` and changes nothing.
void apply(Group group, const Json& given, const std::string& place, ExtraEncounters& values,
           std::vector<Change>& changes, std::vector<Mistake>& mistakes);

} // namespace ExtraEncountersJson

} // namespace fernwick
