/*
 * Carries the extra encounters to and from JSON by way of tables that pair each key with the
 * values it stands for. value() and apply() walk the same tables, so what is written and what is
 * accepted share one set of keys. The daily species have no table: they are a plain list, and both
 * functions deal with them before looking one up. apply() changes the caller's values as it goes
 * and notes each change or mistake, so a bad entry does not hold back the good ones around it. The
 * lookups by row, key and file name tell which group a piece of JSON belongs to.
 */
#include "editor/ExtraEncountersJson.h"

#include "editor/KeyNames.h"
#include "editor/PatchChecker.h"

#include <array>
#include <span>

namespace fernwick {

namespace ExtraEncountersJson {

namespace {

using Species = ExtraEncounters::Species;

// One member of a group's object: a list of species, one species, or a value read
// only (Json of the file's value).
struct Member {
    std::string_view key;
    // The span points into the object passed in: writing through it changes that object, which
    // must outlive it.
    std::span<Species> (*species)(ExtraEncounters&) = nullptr; // none for a read-only member
    bool single = false;                                       // one species rather than a list
    // Where this is set, species is null, so users of the table must test it before they call
    // species.
    Json (*readOnly)(const ExtraEncounters&) = nullptr;
};

// Drops the array's length from the type, so that lists of different lengths fit the one function
// pointer type of Member::species.
template <std::size_t N>
std::span<Species> whole(std::array<Species, N>& list) {
    return std::span<Species>(list);
}

// The lone species is wrapped as a span of one to fit the same accessor as the lists; front()
// takes it out again. The lambdas capture nothing, which is what lets them become plain function
// pointers in a constexpr table.
constexpr std::array ElusiveRodMembers = {
    Member{"species", [](ExtraEncounters& v) { return std::span<Species>(&v.feebas, 1); }, true, nullptr},
    Member{"map_dimensions", nullptr, false, [](const ExtraEncounters& v) { return Json(v.tiles().mapDimensions); }},
    Member{"tiles", nullptr, false, [](const ExtraEncounters& v) { return Json(v.tiles().tiles); }},
};
constexpr std::array HoneyTreeMembers = {
    Member{"common", [](ExtraEncounters& v) { return whole(v.honeyCommon); }},
    Member{"uncommon", [](ExtraEncounters& v) { return whole(v.honeyUncommon); }},
    Member{"rare", [](ExtraEncounters& v) { return whole(v.honeyRare); }},
};
// The order is kept because apply() compares the whole list at once: the same coordinates in
// another order count as different.
Json coordinates(const ExtraEncounters& values) {
    Json list = Json::array();
    for (const ExtraEncounters::Coordinate& at : values.binocularCoords()) {
        list.push_back(Json{{"x", at.x}, {"y", at.y}});
    }
    return list;
}
constexpr std::array GreatMarshMembers = {
    Member{"before_national_dex", [](ExtraEncounters& v) { return whole(v.marshBefore); }},
    Member{"after_national_dex", [](ExtraEncounters& v) { return whole(v.marshAfter); }},
    Member{"binocular_coords", nullptr, false, coordinates},
};

// The members of a group's object; none for the daily species, a plain list.
std::span<const Member> membersOf(Group group) {
    // An empty span is no error for the daily species, but value() and apply() must have handled
    // that group before they come here.
    switch (group) {
    case Group::ElusiveRod:
        return ElusiveRodMembers;
    case Group::HoneyTree:
        return HoneyTreeMembers;
    case Group::GreatMarsh:
        return GreatMarshMembers;
    case Group::DailyEncounters:
        break;
    }
    return {};
}

Json speciesList(std::span<const Species> list, SpeciesStyle style) {
    Json json = Json::array();
    for (const Species species : list) {
        json.push_back(RouteJson::species(species, style));
    }
    return json;
}

// One species given at place for `stored`, changed there or refused.
void applyOne(const Json& given, const std::string& place, Species& stored, std::vector<Change>& changes,
              std::vector<Mistake>& mistakes) {
    const PatchChecker::SpeciesValue species = PatchChecker::speciesValue(given, stored);
    if (!species.value) {
        mistakes.push_back({place, species.problem});
        return;
    }
    // Giving the species already stored is accepted and leaves no entry in changes. The change is
    // noted before the assignment, while stored still holds the old species.
    if (*species.value != stored) {
        changes.push_back({place, stored, *species.value});
        stored = *species.value;
    }
}

void applyList(const Json& given, const std::string& place, std::span<Species> list, std::vector<Change>& changes,
               std::vector<Mistake>& mistakes) {
    // The length is checked before any entry is touched, so a list that is too long changes
    // nothing: 7 species for a honey tree list of 6 give one mistake for the whole list. An empty
    // list passes and changes nothing either.
    if (!given.is_array() || given.size() > list.size()) {
        const std::string shape =
            given.is_array() ? "a list of " + std::to_string(given.size()) : JsonText::describe(given);
        mistakes.push_back({place, shape + " where a list of up to " + std::to_string(list.size()) +
                                       " species belongs"});
        return;
    }
    // Entries are judged one by one, and their places count from 0: a mistake in the third is
    // reported at [2] while the others still take effect.
    for (std::size_t i = 0; i < given.size(); ++i) {
        if (!given[i].is_null()) { // null leaves the entry as it is
            applyOne(given[i], place + "[" + std::to_string(i) + "]", list[i], changes, mistakes);
        }
    }
}

} // namespace

std::string_view name(Group group) {
    switch (group) {
    case Group::ElusiveRod:
        return "elusive_rod_encounter";
    case Group::DailyEncounters:
        return "daily_encounters";
    case Group::HoneyTree:
        return "honey_tree";
    case Group::GreatMarsh:
        return "great_marsh_lookout";
    }
    return {};
}

std::optional<Group> groupOfRow(int row) {
    constexpr int MtCoronetB1F = 22;
    constexpr int TrophyGarden = 117;
    if (row == MtCoronetB1F) {
        return Group::ElusiveRod;
    }
    if (row == TrophyGarden) {
        return Group::DailyEncounters;
    }
    return std::nullopt;
}

// Only the groups that lie in a record's file are tried, so "honey_tree" finds none here although
// it is the name of a group.
std::optional<Group> groupOfKey(std::string_view key) {
    for (const Group group : {Group::ElusiveRod, Group::DailyEncounters}) {
        if (name(group) == key) {
            return group;
        }
    }
    return std::nullopt;
}

std::string fileName(Group group) {
    if (group == Group::ElusiveRod || group == Group::DailyEncounters) {
        return {};
    }
    // groupOfFileName() compares against this result instead of spelling the names again, so the
    // two stay in step.
    return "encounters_" + std::string(name(group)) + ".json";
}

std::optional<Group> groupOfFileName(std::string_view fileName) {
    for (const Group group : {Group::HoneyTree, Group::GreatMarsh}) {
        // The qualified name is needed because the parameter fileName hides the function.
        if (ExtraEncountersJson::fileName(group) == fileName) {
            return group;
        }
    }
    return std::nullopt;
}

Json value(Group group, const ExtraEncounters& values, SpeciesStyle style) {
    if (group == Group::DailyEncounters) {
        return speciesList(values.trophyGarden, style);
    }
    // The species are read through the members' spans, which take a value to change.
    ExtraEncounters copy = values;
    Json object = Json::object();
    for (const Member& member : membersOf(group)) {
        if (member.readOnly != nullptr) {
            object[std::string(member.key)] = member.readOnly(values);
        } else if (member.single) {
            object[std::string(member.key)] = RouteJson::species(member.species(copy).front(), style);
        } else {
            object[std::string(member.key)] = speciesList(member.species(copy), style);
        }
    }
    return object;
}

void apply(Group group, const Json& given, const std::string& place, ExtraEncounters& values,
           std::vector<Change>& changes, std::vector<Mistake>& mistakes) {
    if (group == Group::DailyEncounters) {
        applyList(given, place, values.trophyGarden, changes, mistakes);
        return;
    }
    const std::span<const Member> members = membersOf(group);
    if (!given.is_object()) {
        mistakes.push_back({place, JsonText::describe(given) + " where an object of " +
                                       std::to_string(members.size()) + " members belongs"});
        return;
    }
    // Only the keys given are visited, so a member the patch leaves out keeps its values.
    for (const auto& [key, content] : given.items()) {
        const std::string at = JsonText::member(place, key);
        const Member* found = nullptr;
        std::vector<std::string_view> known;
        // Gathers the keys while searching. They are used only when nothing matched, and by then
        // the loop has passed every key of the group.
        for (const Member& member : members) {
            known.push_back(member.key);
            if (member.key == key) {
                found = &member;
            }
        }
        if (found == nullptr) {
            mistakes.push_back({at, KeyNames::withSuggestion(std::string(name(group)) + " has no key " +
                                                                 JsonText::quote(key),
                                                             key, known)});
        } else if (found->readOnly != nullptr) {
            // An equal value passes silently, with neither a change nor a mistake, so an unedited
            // export can be applied as it is. No branch here alters these members, so the order of
            // the keys makes no difference.
            if (content != found->readOnly(values)) {
                mistakes.push_back({at, "these are kept as the file holds them, and this value differs from "
                                        "the file's; give them as an export writes them, or leave the key out"});
            }
        } else if (found->single) {
            applyOne(content, at, found->species(values).front(), changes, mistakes);
        } else {
            applyList(content, at, found->species(values), changes, mistakes);
        }
    }
}

} // namespace ExtraEncountersJson

} // namespace fernwick
