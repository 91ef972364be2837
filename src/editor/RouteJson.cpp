/*
 * Turns records into JSON and takes a patch's route object apart again, both driven by the key
 * table of RouteTextFields. On the way out, route(), fields() and communityRecord() share
 * appendFields(), which writes the keys in table order, and document() wraps the routes with the
 * format, version and source. On the way in, given() matches each key to its fields and returns
 * values and problems in one list. It judges only the shape of the object, and hands the values on
 * as they were written.
 */
#include "editor/RouteJson.h"

#include "data/game/RouteTable.h"
#include "editor/ExtraEncountersJson.h"
#include "editor/KeyNames.h"
#include "editor/SpeciesText.h"

#include <string_view>
#include <vector>

namespace fernwick {

namespace RouteJson {

namespace {

// A path as UTF-8 text, as the JSON holds it.
std::string utf8Name(const std::filesystem::path& path) {
    // u8string() gives UTF-8 in char8_t units, which have to be copied one by one into a plain
    // string.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

const TextField& fieldAt(int index) {
    return RouteTextFields::fields().at(static_cast<std::size_t>(index));
}

bool isRouteKey(std::string_view key) {
    return key == "row" || key == "name" || key == "id";
}

// Every key a route object may hold, for the suggestion after one it may not.
const std::vector<std::string_view>& knownRouteKeys() {
    // Built once, on the first call, and shared by the later ones.
    static const std::vector<std::string_view> Keys = [] {
        std::vector<std::string_view> keys = {"row", "name", "id"};
        for (const TextKey& key : RouteTextFields::keys()) {
            keys.push_back(key.name);
        }
        // These keys are passed by in given() without a problem, so they belong among the
        // suggestions too. The list should stay in step with isCommunityOnlyKey().
        keys.insert(keys.end(), {"map_category", "elusive_rod_encounter", "daily_encounters"});
        return keys;
    }();
    return Keys;
}

} // namespace

Json value(const TextField& field, std::uint32_t stored, SpeciesStyle style) {
    return RouteTextFields::isSpecies(field) ? species(stored, style) : Json(stored);
}

Json species(std::uint32_t stored, SpeciesStyle style) {
    // A number no species is known by has no constant to write, so it falls through to the plain
    // number even in the Constants style.
    if (style == SpeciesStyle::Constants && SpeciesText::isKnown(stored)) {
        return SpeciesText::constantOrNumber(stored);
    }
    return stored;
}

namespace {

// Appends the record's fields under the text form's keys. Every key is new to its
// object, so each member is appended in place: no search for a key already there
// and no value moved in afterwards.
void appendFields(Json::object_t& members, const RecordBytes& record, SpeciesStyle style) {
    for (const TextKey& key : RouteTextFields::keys()) {
        // The index counts from the key's first field, not from the start of the field table.
        const auto valueAt = [&](int index) {
            const TextField& field = fieldAt(key.firstField + index);
            return value(field, RouteTextFields::read(record, field), style);
        };
        // No entries marks a key that holds a single value instead of a list. Testing it here also
        // keeps the division below from dividing by zero.
        if (key.entries == 0) {
            members.emplace_back(std::string(key.name), valueAt(0));
            continue;
        }
        // The empty list is put into the object first and filled through this reference, which
        // stays good because no other member is appended until the list is done.
        Json& list = members.emplace_back(std::string(key.name), Json::array()).second;
        auto& entries = list.get_ref<Json::array_t&>();
        entries.reserve(static_cast<std::size_t>(key.entries));
        // The fields of one entry lie next to each other. A key of 24 fields in 12 entries has 2
        // per entry, so member 1 of entry 3 is at index 3 * 2 + 1 = 7.
        const int perEntry = key.fieldCount / key.entries;
        for (int entry = 0; entry < key.entries; ++entry) {
            if (!key.objects) {
                // A list of plain values has one field per entry, so the entry's number serves as
                // the index.
                entries.push_back(valueAt(entry));
                continue;
            }
            auto& entryMembers = entries.emplace_back(Json::object()).get_ref<Json::object_t&>();
            entryMembers.reserve(static_cast<std::size_t>(perEntry));
            for (int member = 0; member < perEntry; ++member) {
                const int index = entry * perEntry + member;
                entryMembers.emplace_back(std::string(fieldAt(key.firstField + index).member), valueAt(index));
            }
        }
    }
}

} // namespace

Json route(int row, const RecordBytes& record, SpeciesStyle style) {
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    // Room for row, name and id besides the keys of the text form.
    members.reserve(3 + RouteTextFields::KeyCount);
    members.emplace_back("row", row);
    members.emplace_back("name", std::string(RouteTable::name(row)));
    members.emplace_back("id", std::string(RouteTable::id(row)));
    appendFields(members, record, style);
    return object;
}

Json fields(const RecordBytes& record, SpeciesStyle style) {
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    members.reserve(RouteTextFields::KeyCount);
    appendFields(members, record, style);
    return object;
}

Json communityRecord(int row, const RecordBytes& record, SpeciesStyle style, const ExtraEncounters* extra) {
    Json object = Json::object();
    auto& members = object.get_ref<Json::object_t&>();
    // Two more than the text form's keys: the one key a row may have from the extra encounters,
    // and map_category.
    members.reserve(RouteTextFields::KeyCount + 2);
    appendFields(members, record, style);
    // Both are needed: a row that belongs to a group, and the extra data itself. Otherwise the key
    // is left out, not written as null.
    if (const std::optional<ExtraEncountersJson::Group> group = ExtraEncountersJson::groupOfRow(row); group && extra) {
        members.emplace_back(std::string(ExtraEncountersJson::name(*group)),
                             ExtraEncountersJson::value(*group, *extra, style));
    }
    const RouteTable::PokedexArea area = RouteTable::pokedexArea(row);
    Json category = Json::object();
    category["map_type"] = area.kind == RouteTable::AreaKind::Field ? "field" : "dungeon";
    category["map_number"] = area.number;
    members.emplace_back("map_category", std::move(category));
    return object;
}

bool isCommunityOnlyKey(std::string_view key) {
    return key == "map_category" || key == "elusive_rod_encounter" || key == "daily_encounters";
}

std::string communityFileName(int row) {
    return "encounters_" + std::string(RouteTable::id(row)) + ".json";
}

Json source(const EncounterFile& found) {
    Json object = Json::object();
    object["file"] = utf8Name(found.path.filename());
    if (found.game) {
        object["game"] = std::string(found.gameJsonName());
    } else {
        // An unknown game is written as null, so the key is present in either case.
        object["game"] = nullptr;
    }
    if (found.kind == EncounterFile::Kind::Rom) {
        object["code"] = found.gameCode;
    } else {
        object["code"] = nullptr;
    }
    return object;
}

Json document(const EncounterFile& found, std::span<const int> rows, std::span<const RecordBytes> records,
              SpeciesStyle style) {
    Json routes = Json::array();
    // Rows and records are paired by position, and the shorter of the two ends the list: three
    // rows with two records give two routes.
    for (std::size_t i = 0; i < rows.size() && i < records.size(); ++i) {
        routes.push_back(route(rows[i], records[i], style));
    }
    Json object = Json::object();
    object["format"] = std::string(Format);
    object["version"] = Version;
    object["source"] = source(found);
    object["routes"] = std::move(routes);
    return object;
}

std::vector<Given> given(const Json& route, const std::string& place) {
    std::vector<Given> values;
    // Looked up before the loop, so that the result does not depend on which of the two keys comes
    // first.
    const bool bothDayKeys = route.contains(std::string(DayKey)) && route.contains(std::string(OldDayKey));
    for (const auto& [name, content] : route.items()) {
        // These keys yield neither a value nor a problem.
        if (isRouteKey(name) || isCommunityOnlyKey(name)) {
            continue;
        }
        const std::string at = JsonText::member(place, name);
        if (name == OldDayKey && bothDayKeys) {
            // Only the old key is turned into a problem; the values under "day" are still read as
            // usual.
            values.push_back({-1, at, {}, "\"morning\" is the old name of \"day\"; a route gives one of them"});
            continue;
        }
        // The old key is looked up under its new name, while the place keeps the name as written,
        // so that a mistake points at what the text really holds.
        const TextKey* key = RouteTextFields::findKey(name == OldDayKey ? DayKey : std::string_view(name));
        if (key == nullptr) {
            values.push_back({-1, at, {},
                              KeyNames::withSuggestion("a route has no key " + JsonText::quote(name), name,
                                                       knownRouteKeys())});
            continue;
        }
        if (key->entries == 0) {
            // The value is passed on unchecked, even a null, which is skipped only as an entry of
            // a list.
            values.push_back({key->firstField, at, content, {}});
            continue;
        }
        // A list that is too long is refused as a whole, and none of its entries is taken. An
        // empty list passes and changes nothing.
        if (!content.is_array() || content.size() > static_cast<std::size_t>(key->entries)) {
            const std::string shape = content.is_array()
                                          ? "a list of " + std::to_string(content.size())
                                          : JsonText::describe(content);
            values.push_back({-1, at, {}, shape + " where a list of up to " + std::to_string(key->entries) +
                                              " belongs"});
            continue;
        }
        const int perEntry = key->fieldCount / key->entries;
        // A shorter list changes the first entries and leaves the others as they are.
        const int entries = static_cast<int>(content.size());
        for (int entry = 0; entry < entries; ++entry) {
            const Json& element = content[static_cast<std::size_t>(entry)];
            const std::string entryAt = at + "[" + std::to_string(entry) + "]";
            // The first field of this entry, by the same layout appendFields() writes: with 2
            // fields per entry, entry 3 starts 6 after the key's first field.
            const int first = key->firstField + entry * perEntry;
            // The skipped entry still counts, so [null, 5] leaves entry 0 alone and gives 5 to
            // entry 1.
            if (element.is_null()) {
                continue; // an entry left as it is
            }
            if (!key->objects) {
                values.push_back({first, entryAt, element, {}});
                continue;
            }
            if (!element.is_object()) {
                values.push_back({-1, entryAt, {},
                                  JsonText::describe(element) + " where an object of " + std::to_string(perEntry) +
                                      " members belongs"});
                continue;
            }
            // The member names this entry may have, needed only for the suggestion after a wrong
            // one.
            std::vector<std::string_view> members;
            for (int i = 0; i < perEntry; ++i) {
                members.push_back(fieldAt(first + i).member);
            }
            for (const auto& [member, memberValue] : element.items()) {
                // Members are matched by name, so they may come in any order. One that is missing
                // gives no value, and its field is left as it is.
                int found = -1;
                for (int i = 0; i < perEntry; ++i) {
                    if (fieldAt(first + i).member == member) {
                        found = first + i;
                    }
                }
                const std::string memberAt = JsonText::member(entryAt, member);
                if (found < 0) {
                    // A wrong member costs only itself: the loop goes on, so the entry's other
                    // members are still taken and further mistakes are found in the same pass.
                    values.push_back({-1, memberAt, {},
                                      KeyNames::withSuggestion("an entry of " + name + " has no member " +
                                                                   JsonText::quote(member),
                                                               member, members)});
                    continue;
                }
                values.push_back({found, memberAt, memberValue, {}});
            }
        }
    }
    return values;
}

} // namespace RouteJson

} // namespace fernwick
