/*
 * Checks a JSON patch against the records of the route table and yields either the field changes
 * it asks for or the mistakes that forbid it. The overloads of check lead into one another: file
 * to records, text to parsed JSON, JSON to a list of route objects, and that list to a loop over
 * single routes. For each route the row is settled first, then RouteJson lists the given values
 * and a RouteCheck judges them against that row's record. Checking goes on after most mistakes so
 * that many can be reported together, but a single one empties the resulting changes.
 */
#include "editor/PatchChecker.h"

#include "data/formats/RecordRange.h"
#include "data/game/RouteTable.h"
#include "data/game/SpeciesTable.h"
#include "data/record/FormWords.h"
#include "data/record/RouteTextFields.h"
#include "editor/FieldRules.h"
#include "editor/JsonText.h"
#include "editor/KeyNames.h"
#include "editor/RouteJson.h"
#include "editor/RouteSelector.h"
#include "editor/SpeciesText.h"
#include "editor/ValueRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace fernwick {

std::size_t PatchCheck::changeCount() const {
    std::size_t count = 0;
    for (const RouteChange& route : routes) {
        count += route.changes.size();
    }
    return count;
}

namespace PatchChecker {

namespace {

constexpr std::string_view TopLevelKeys[] = {"format", "version", "source", "routes"};

const TextField& fieldAt(int index) {
    return RouteTextFields::fields().at(static_cast<std::size_t>(index));
}

// "rate" or "level", as the value of a number box is called.
std::string_view valueName(ControlRef box) {
    const BoxKind kind = infoOf(box.array).box;
    return kind == BoxKind::Rate || kind == BoxKind::SurfRate ? "rate" : "level";
}

// The value of a JSON number that is whole and fits 64 bits: 7, or 7.0 and 7e0,
// which JSON does not tell from 7.
std::optional<std::uint64_t> wholeNumber(const Json& value) {
    // The parser stores whole numbers from 0 up as unsigned and negative ones as signed, so a
    // negative number falls through both branches and gives no value.
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2^64, the first whole number 64 bits do not hold.
        constexpr double Past64Bits = 18446744073709551616.0;
        // The range is tested before the cast, since converting a double that does not fit the
        // integer type is undefined. 7.0 passes, while 7.5 fails the floor test.
        if (number >= 0 && number < Past64Bits && std::floor(number) == number) {
            return static_cast<std::uint64_t>(number);
        }
    }
    return std::nullopt;
}

} // namespace

SpeciesValue speciesValue(const Json& value, std::uint32_t stored) {
    const std::string range = "a species number is 0 to " + std::to_string(SpeciesTable::NameCount - 1);
    if (const std::optional<std::uint64_t> whole = wholeNumber(value)) {
        const std::uint64_t number = *whole;
        // The number the record already holds is accepted before the range is looked at, so a
        // patch that repeats an unusual stored species is not refused for it. The comparison is
        // made in 64 bits, before any narrowing.
        if (number == stored) {
            return {stored, {}};
        }
        if (number >= static_cast<std::uint64_t>(SpeciesTable::NameCount)) {
            return {std::nullopt, std::to_string(number) + " is not a species: " + range};
        }
        return {static_cast<std::uint32_t>(number), {}};
    }
    // What is left among numbers is negative, fractional or too large for 64 bits; dump shows it
    // as JSON writes it.
    if (value.is_number()) {
        return {std::nullopt, value.dump() + " is not a species: " + range};
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (const std::optional<SpeciesNumber> number = SpeciesText::fromText(text)) {
            return {static_cast<std::uint32_t>(*number), {}};
        }
        const std::string near = SpeciesText::didYouMean(text);
        return {std::nullopt, near.empty() ? JsonText::quote(text) + " is neither a species constant nor a species name"
                                           : "no species " + JsonText::quote(text) + "; " + near};
    }
    return {std::nullopt, JsonText::describe(value) + " is not a species: give its constant, its name or its number"};
}

namespace {

// The fields of one water slot's levels and species, by their places in the text form.
struct LevelPair {
    int minimum;
    int maximum;
    int species;
};

// Every water slot's pair, in the text form's order of the minimum levels: a
// fixed fact of the layout, made once rather than looked up for every route.
const std::vector<LevelPair>& levelPairs() {
    static const std::vector<LevelPair> Pairs = [] {
        std::vector<LevelPair> pairs;
        const auto& fields = RouteTextFields::fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::optional<ControlRef> box = fields[i].control;
            // Starting from the minimum boxes alone gives one pair per slot; the maximum and the
            // species are then found from that box.
            if (box && infoOf(box->array).box == BoxKind::MinimumLevel) {
                pairs.push_back({static_cast<int>(i), RouteTextFields::fieldIndexOf(FieldRules::partner(*box)),
                                 RouteTextFields::fieldIndexOf(ValueRules::speciesBoxOf(*box))});
            }
        }
        return pairs;
    }();
    return Pairs;
}

// Whether the field at `index` of the text form is a water slot's level.
bool isWaterLevel(int index) {
    // One flag per field, filled from levelPairs on the first call, so that asking about a field
    // needs no search through the pairs.
    static const std::array<bool, RouteTextFields::FieldCount> Levels = [] {
        std::array<bool, RouteTextFields::FieldCount> levels{};
        for (const LevelPair& pair : levelPairs()) {
            levels.at(static_cast<std::size_t>(pair.minimum)) = true;
            levels.at(static_cast<std::size_t>(pair.maximum)) = true;
        }
        return levels;
    }();
    return index >= 0 && static_cast<std::size_t>(index) < Levels.size() && Levels[static_cast<std::size_t>(index)];
}

// What the window's rules make of a value typed into a box, asked of them once
// for each box and value of a check: a patch often gives many routes the same
// value.
class Verdicts {
public:
    [[nodiscard]] ValueRules::Outcome typed(ControlRef box, std::uint64_t value) {
        // The box's array, its index and the value together make the key. This holds only as long
        // as ValueRules::typed depends on nothing else; a rule that looked at the record as well
        // would need more in the key.
        const Key key{static_cast<int>(box.array), box.index, value};
        if (const auto found = known_.find(key); found != known_.end()) {
            return found->second;
        }
        return known_.emplace(key, ValueRules::typed(box, value)).first->second;
    }

private:
    using Key = std::tuple<int, int, std::uint64_t>;
    std::map<Key, ValueRules::Outcome> known_;
};

// Checks the values of one route; appends its mistakes.
class RouteCheck {
public:
    // The three references are kept, not copied, so the record, the mistakes and the verdicts must
    // outlive this object. Call takeAll first: checkPairs, changes and taken read what it
    // gathered.
    RouteCheck(const RecordBytes& record, std::vector<Mistake>& mistakes, Verdicts& verdicts)
        : record_(record), mistakes_(mistakes), verdicts_(verdicts) {}

    // Takes every value of the route in order. The species the patch gives are
    // known first, so that a level may rely on its slot's species wherever in
    // the object that is given.
    void takeAll(const std::vector<RouteJson::Given>& given) {
        // This pass reports nothing. A species that cannot be read is left out here and gets its
        // mistake in the second pass, so it is not reported twice.
        for (const RouteJson::Given& value : given) {
            if (value.problem.empty() && RouteTextFields::isSpecies(fieldAt(value.field))) {
                if (const std::optional<std::uint32_t> number = quietSpecies(value)) {
                    givenSpecies_[value.field] = *number;
                }
            }
        }
        for (const RouteJson::Given& value : given) {
            take(value);
        }
    }

    // The fields given a value that the rules take, in the order given.
    [[nodiscard]] const std::vector<int>& taken() const { return taken_; }

    // Each water slot whose levels change must keep its minimum at or below its maximum.
    void checkPairs(const std::string& place) {
        // Most patches change no water level: then no pair needs a look.
        if (std::none_of(changed_.begin(), changed_.end(), [](const auto& change) { return isWaterLevel(change.first); })) {
            return;
        }
        for (const LevelPair& pair : levelPairs()) {
            const int minimumIndex = pair.minimum;
            const int maximumIndex = pair.maximum;
            // A pair that the patch leaves alone is not judged, even when the record already holds
            // its levels in the wrong order. Changing either one brings the whole pair under the
            // rule.
            if (!changed_.contains(minimumIndex) && !changed_.contains(maximumIndex)) {
                continue;
            }
            const TextField& minimum = fieldAt(minimumIndex);
            // Either level may come from the patch or from the record: with 10 to 20 stored, a
            // patch that gives only a minimum of 25 is compared with the stored 20.
            const std::uint32_t low = valueOf(minimumIndex);
            const std::uint32_t high = valueOf(maximumIndex);
            // An empty slot's lowest level may be 0, which no box would keep.
            const bool emptyFrom0 = ValueRules::emptySlotKeeps(*minimum.control, low, valueOf(pair.species));
            if (emptyFrom0 ? low > high : !ValueRules::keepsPair(*minimum.control, low, high)) {
                const TextField& maximum = fieldAt(maximumIndex);
                // The mistake is placed at the minimum's entry even when the patch gave only the
                // maximum.
                mistakes_.push_back({JsonText::member(place, minimum.key) + "[" + std::to_string(minimum.entry) + "]",
                                     std::string(minimum.member) + " " + std::to_string(low) + " is above " +
                                         std::string(maximum.member) + " " + std::to_string(high)});
            }
        }
    }

    // The list comes out in ascending field order, whatever the order in the patch, because
    // changed_ is a sorted map. Each entry pairs the record's present value with the new one.
    [[nodiscard]] std::vector<FieldChange> changes() const {
        std::vector<FieldChange> list;
        for (const auto& [field, value] : changed_) {
            list.push_back({field, RouteTextFields::read(record_, fieldAt(field)), value});
        }
        return list;
    }

private:
    // The value the field is to hold, when the given value is one the rules take.
    void take(const RouteJson::Given& given) {
        if (!given.problem.empty()) {
            refuse(given, given.problem);
            return;
        }
        const TextField& field = fieldAt(given.field);
        const std::uint32_t stored = RouteTextFields::read(record_, field);
        const std::optional<std::uint32_t> value =
            RouteTextFields::isSpecies(field) ? species(given, stored) : number(given, field, stored);
        if (!value) {
            return;
        }
        // A value equal to the stored one counts as taken but makes no change, which is why the
        // fields given and the fields changed are kept apart.
        taken_.push_back(given.field);
        if (*value != stored) {
            changed_[given.field] = *value;
        }
    }

    // The species a value names, without a mistake when it names none.
    [[nodiscard]] static std::optional<std::uint32_t> quietSpecies(const RouteJson::Given& given) {
        if (const std::optional<std::uint64_t> number = wholeNumber(given.value)) {
            // Capping avoids a wrong match: a plain cast would turn 4294967296 into 0, the species
            // of an empty slot, and the slot's levels would then be judged by the rules for empty
            // slots.
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(*number, 0xFFFFFFFFu));
        }
        if (given.value.is_string()) {
            if (const std::optional<SpeciesNumber> number = SpeciesText::fromText(given.value.get<std::string>())) {
                return static_cast<std::uint32_t>(*number);
            }
        }
        return std::nullopt;
    }

    // The species of the slot a level box belongs to once the patch is applied.
    [[nodiscard]] std::uint32_t slotSpecies(ControlRef levelBox) const {
        const int field = RouteTextFields::fieldIndexOf(ValueRules::speciesBoxOf(levelBox));
        // The patch's species wins over the stored one, so a patch that fills or empties a slot
        // has its levels judged by what the slot will hold.
        const auto given = givenSpecies_.find(field);
        return given != givenSpecies_.end() ? given->second : RouteTextFields::read(record_, fieldAt(field));
    }

    [[nodiscard]] static bool isLevel(ControlRef box) {
        const BoxKind kind = infoOf(box.array).box;
        return kind == BoxKind::WalkingLevel || kind == BoxKind::MinimumLevel || kind == BoxKind::MaximumLevel;
    }

    [[nodiscard]] std::uint32_t valueOf(int field) const {
        const auto found = changed_.find(field);
        return found != changed_.end() ? found->second : RouteTextFields::read(record_, fieldAt(field));
    }

    void refuse(const RouteJson::Given& given, std::string reason) { mistakes_.push_back({given.place, std::move(reason)}); }

    std::optional<std::uint32_t> species(const RouteJson::Given& given, std::uint32_t stored) {
        SpeciesValue species = speciesValue(given.value, stored);
        if (!species.value) {
            // The problem is filled exactly when there is no value, so it can be moved away while
            // the empty value is returned to tell take to stop.
            refuse(given, std::move(species.problem));
        }
        return species.value;
    }

    // Whole numbers from 0 up go through the stored value, the form words, the box's rules and the
    // field's width, in that order. Everything else only needs the right wording for its refusal,
    // so the later branches rely on the earlier ones having returned.
    std::optional<std::uint32_t> number(const RouteJson::Given& given, const TextField& field, std::uint32_t stored) {
        const Json& value = given.value;
        const std::optional<ControlRef> box = field.control;
        if (const std::optional<std::uint64_t> whole = wholeNumber(value)) {
            const std::uint64_t number = *whole;
            // A number the record already holds passes without asking any rule, so repeating a
            // stored value that no box would take is not a mistake.
            if (number == stored) {
                return stored;
            }
            if (const std::optional<FormWords::Word> word = FormWords::wordOfKey(field.key)) {
                if (const std::optional<std::string> refused = FormWords::refusal(*word, number)) {
                    refuse(given, *refused);
                    return std::nullopt;
                }
            }
            // A field without a box skips the typing rules and is bounded by its width below. A
            // level that ValueRules lets an empty slot keep skips them too, since the box would
            // raise or cap it.
            if (box && !(isLevel(*box) && ValueRules::emptySlotKeeps(*box, number, slotSpecies(*box)))) {
                // Where typing would adjust the number, the patch is refused instead of being
                // quietly altered; the adjusted value serves as the limit named in the reason.
                const ValueRules::Outcome outcome = verdicts_.typed(*box, number);
                if (outcome.verdict == ValueRules::Verdict::Capped) {
                    refuse(given, std::to_string(number) + " is above the highest " + std::string(valueName(*box)) +
                                      ", " + std::to_string(outcome.value));
                    return std::nullopt;
                }
                if (outcome.verdict == ValueRules::Verdict::Raised) {
                    refuse(given, std::to_string(number) + " is below the lowest " + std::string(valueName(*box)) +
                                      ", " + std::to_string(outcome.value));
                    return std::nullopt;
                }
            }
            // This bound makes the cast below lossless, and for fields without a box or a form
            // word it is the only limit. The reason counts width in bytes: a width of 2 reads as
            // 16 bits.
            if (number > RouteTextFields::largestValue(field)) {
                refuse(given, std::to_string(number) + " is above " + std::to_string(RouteTextFields::largestValue(field)) +
                                  ", the most its " + std::to_string(field.width * 8) + " bits hold");
                return std::nullopt;
            }
            return static_cast<std::uint32_t>(number);
        }
        // Unsigned integers have returned above, so an integer here is negative. A negative
        // fraction such as -0.5 is also reported as too low, not as a number that is not whole.
        if (value.is_number_integer() || (value.is_number_float() && value.get<double>() < 0)) {
            const std::string lowest =
                box ? "the lowest " + std::string(valueName(*box)) + ", " + std::to_string(ValueRules::lowest(*box))
                    : std::string("0");
            refuse(given, value.dump() + " is below " + lowest);
            return std::nullopt;
        }
        // A whole number such as 1e20 gets this far only because wholeNumber refused it as 2^64 or
        // more, so it can be called too high without asking the rules.
        if (value.is_number() && std::floor(value.get<double>()) == value.get<double>()) {
            // Whole, but past what 64 bits hold: larger than any field takes.
            refuse(given, value.dump() + " is above " +
                              (box ? "the highest " + std::string(valueName(*box)) + ", " +
                                         std::to_string(ValueRules::highest(*box))
                                   : std::to_string(RouteTextFields::largestValue(field)) + ", the most its " +
                                         std::to_string(field.width * 8) + " bits hold"));
            return std::nullopt;
        }
        if (value.is_number()) {
            refuse(given, value.dump() + " is not a whole number");
            return std::nullopt;
        }
        refuse(given, JsonText::describe(value) + " is not a number");
        return std::nullopt;
    }

    const RecordBytes& record_;
    std::vector<Mistake>& mistakes_;
    Verdicts& verdicts_;
    // Holds only values that differ from the record, by field index; valueOf falls back on the
    // record for the rest.
    std::map<int, std::uint32_t> changed_;
    // May hold numbers that are refused as species later on; it serves only to judge levels, and
    // the refusal itself discards the patch.
    std::map<int, std::uint32_t> givenSpecies_;
    std::vector<int> taken_;
};

// The row a route object names by "row", "name", "id" or several of them, which
// must agree; mistakes otherwise.
std::optional<int> rowOf(const Json& route, const std::string& place, std::vector<Mistake>& mistakes) {
    // The keys are judged in the order row, id, name, whatever their order in the object, and each
    // later one must agree with the row found so far. The first failure adds one mistake and ends
    // the search, so a route gets at most one mistake from here.
    std::optional<int> row;
    const auto rowValue = route.find("row");
    const auto nameValue = route.find("name");
    const auto idValue = route.find("id");
    if (rowValue == route.end() && nameValue == route.end() && idValue == route.end()) {
        mistakes.push_back({place, "a route gives its \"row\", its \"name\" or its \"id\""});
        return std::nullopt;
    }
    if (rowValue != route.end()) {
        const std::string at = place + ".row";
        // Unlike a field's value, a row must be written as an integer: 7.0 is stored as a float
        // and is refused.
        if (!rowValue->is_number_integer()) {
            mistakes.push_back({at, JsonText::describe(*rowValue) + " is not a row number"});
            return std::nullopt;
        }
        // A signed integer from the parser is negative. It is refused here because reading it as
        // unsigned would turn -1 into an enormous row number.
        if (!rowValue->is_number_unsigned()) {
            mistakes.push_back({at, "there is no row " + rowValue->dump() + ": the rows go from 0 to " +
                                        std::to_string(RouteTable::RowCount - 1)});
            return std::nullopt;
        }
        const RouteSelector::Choice choice = RouteSelector::byRow(rowValue->get<std::uint64_t>());
        if (!choice.row) {
            mistakes.push_back({at, choice.problem});
            return std::nullopt;
        }
        row = choice.row;
    }
    if (idValue != route.end()) {
        const std::string at = place + ".id";
        if (!idValue->is_string()) {
            mistakes.push_back({at, JsonText::describe(*idValue) + " is not a route id"});
            return std::nullopt;
        }
        const std::string id = idValue->get<std::string>();
        const std::optional<int> identified = RouteSelector::rowWithId(id);
        if (!identified) {
            // The text is no id, but it may still name a route. If so, the reason tells which id
            // that route has; otherwise it passes on what byName found wrong.
            const RouteSelector::Choice choice = RouteSelector::byName(id);
            mistakes.push_back({at, choice.row ? JsonText::quote(id) + " is no route id; the id of " +
                                                     RouteSelector::label(*choice.row) + " is " +
                                                     JsonText::quote(RouteTable::id(*choice.row))
                                               : choice.problem});
            return std::nullopt;
        }
        // With "row" given too, an id of another row is a contradiction, and neither of the two is
        // preferred.
        if (row && *row != *identified) {
            mistakes.push_back({at, JsonText::quote(id) + " is not the id of row " + std::to_string(*row) + ", " +
                                        JsonText::quote(RouteTable::id(*row))});
            return std::nullopt;
        }
        row = identified;
    }
    if (nameValue != route.end()) {
        const std::string at = place + ".name";
        if (!nameValue->is_string()) {
            mistakes.push_back({at, JsonText::describe(*nameValue) + " is not a route name"});
            return std::nullopt;
        }
        const std::string name = nameValue->get<std::string>();
        // With the row known, the name only has to confirm it, so byName is not asked to choose a
        // row.
        if (row) {
            // Today's name or one the row had before.
            const bool named = RouteSelector::rowsNamed(name) == std::vector<int>{*row} ||
                               name == RouteTable::formerName(*row);
            if (!named) {
                mistakes.push_back({at, JsonText::quote(name) + " is not the name of row " + std::to_string(*row) +
                                            ", " + JsonText::quote(RouteTable::name(*row))});
                return std::nullopt;
            }
            return row;
        }
        // Standing alone, the name must lead to one row by itself; when it does not, the empty
        // choice is returned together with its mistake.
        const RouteSelector::Choice choice = RouteSelector::byName(name);
        if (!choice.row) {
            mistakes.push_back({at, choice.problem});
        }
        return choice.row;
    }
    return row;
}

void checkTopLevel(const Json& patch, std::vector<Mistake>& mistakes) {
    // Each unknown key gets its own mistake, with the closest known key or, when none is close,
    // the list of all four.
    for (const auto& [key, value] : patch.items()) {
        if (std::find(std::begin(TopLevelKeys), std::end(TopLevelKeys), key) == std::end(TopLevelKeys)) {
            const std::string near = KeyNames::didYouMean(key, TopLevelKeys);
            const std::string hint = near.empty() ? "it holds format, version, source and routes" : near;
            mistakes.push_back({JsonText::member({}, key),
                                "a patch has no key " + JsonText::quote(key) + "; " + hint});
        }
    }
    // A missing format, version or source is accepted; only one that is present and wrong is a
    // mistake. The type is tested before get, which throws for a value that is not a string.
    if (const auto format = patch.find("format");
        format != patch.end() && !(format->is_string() && format->get<std::string>() == RouteJson::Format)) {
        mistakes.push_back({"format", JsonText::describe(*format) + " is not " + JsonText::quote(RouteJson::Format)});
    }
    if (const auto version = patch.find("version");
        version != patch.end() &&
        !(version->is_number_unsigned() && *version >= RouteJson::OldestVersion && *version <= RouteJson::Version)) {
        mistakes.push_back({"version", "Fernwick reads versions " + std::to_string(RouteJson::OldestVersion) +
                                           " to " + std::to_string(RouteJson::Version) + " of its format, not " +
                                           JsonText::describe(*version)});
    }
    if (const auto source = patch.find("source"); source != patch.end() && !source->is_object()) {
        mistakes.push_back({"source", JsonText::describe(*source) + " where an object belongs"});
    }
}

} // namespace

PatchCheck check(std::string_view patchText, OpenFile& file, const EncounterFile& found) {
    // The records are read before the text is parsed, so a failure to read the file comes ahead of
    // any mistake in the patch.
    const RecordRange::Records records = RecordRange::readAll(file, found);
    return check(patchText, records);
}

PatchCheck check(std::string_view patchText, std::span<const RecordBytes> records) {
    if (records.size() != static_cast<std::size_t>(RouteTable::RowCount)) {
        throw std::invalid_argument("a patch is checked against the records of every row");
    }
    return check(JsonText::parse(patchText), records);
}

PatchCheck check(JsonText::Parsed parsed, std::span<const RecordBytes> records) {
    // Row numbers are used as indexes into records without a further bounds test, so a shorter
    // list has to be stopped here. It is treated as an error of the caller and thrown, not listed
    // among the patch's mistakes.
    if (records.size() != static_cast<std::size_t>(RouteTable::RowCount)) {
        throw std::invalid_argument("a patch is checked against the records of every row");
    }
    PatchCheck result;
    if (!parsed.value) {
        result.mistakes = std::move(parsed.mistakes);
        return result;
    }
    const Json& patch = *parsed.value;
    if (!patch.is_object()) {
        result.mistakes.push_back({{}, JsonText::describe(patch) + " where an object with a list of routes belongs"});
        return result;
    }
    // Mistakes at the top level do not end the check; the routes are still examined so that their
    // mistakes appear in the same result.
    checkTopLevel(patch, result.mistakes);
    const auto routes = patch.find("routes");
    if (routes == patch.end() || !routes->is_array()) {
        result.mistakes.push_back(
            {"routes", routes == patch.end() ? "missing: a patch lists its routes under \"routes\""
                                             : JsonText::describe(*routes) + " where a list of routes belongs"});
        return result;
    }

    std::vector<PatchRoute> list;
    for (std::size_t i = 0; i < routes->size(); ++i) {
        // The list points into the parsed JSON, which lives until this function returns and is not
        // changed meanwhile. No row is supplied, so every route object has to name its own.
        list.push_back({&(*routes)[i], "routes[" + std::to_string(i) + "]", std::nullopt});
    }
    PatchCheck checked = check(list, records);
    result.mistakes.insert(result.mistakes.end(), checked.mistakes.begin(), checked.mistakes.end());
    result.routes = std::move(checked.routes);
    result.given = std::move(checked.given);
    // The inner check clears its routes only for mistakes of its own. When the routes are right
    // but the version is not, this is the place where the changes are dropped.
    if (!result.mistakes.empty()) {
        result.routes.clear();
        result.given.clear();
    }
    return result;
}

PatchCheck check(std::span<const PatchRoute> routes, std::span<const RecordBytes> records) {
    if (records.size() != static_cast<std::size_t>(RouteTable::RowCount)) {
        throw std::invalid_argument("a patch is checked against the records of every row");
    }
    PatchCheck result;
    std::map<int, std::string> seen; // row -> the place of the route object that gave it first
    Verdicts verdicts;
    for (const PatchRoute& entry : routes) {
        const Json& route = *entry.object;
        const std::string& place = entry.place;
        if (!route.is_object()) {
            result.mistakes.push_back({place, JsonText::describe(route) + " where a route object belongs"});
            continue;
        }
        std::optional<int> row = entry.row;
        // When the caller supplies the row, the object may leave out row, name and id. If it has
        // one of them, it must lead to that same row.
        if (!row || route.contains("row") || route.contains("name") || route.contains("id")) {
            const std::optional<int> named = rowOf(route, place, result.mistakes);
            if (row && named && *named != *row) {
                result.mistakes.push_back({place, "the route object names " + RouteSelector::label(*named) +
                                                      ", not " + RouteSelector::label(*row)});
                row.reset();
            } else if (!named) {
                // rowOf has already reported why nothing was named, so the supplied row is given
                // up without a second mistake.
                row.reset();
            }
            // Without a supplied row the object's own answer counts, and it may still be none.
            if (!entry.row) {
                row = named;
            }
        }
        const std::vector<RouteJson::Given> given = RouteJson::given(route, place);
        if (!row) {
            // Without a record no value can be checked; what is wrong with the shape still shows.
            for (const RouteJson::Given& value : given) {
                if (!value.problem.empty()) {
                    result.mistakes.push_back({value.place, value.problem});
                }
            }
            continue;
        }
        // emplace leaves an existing entry alone, so a third object for the same row is also told
        // of the first one's place. The repeated route's values are not judged at all, which keeps
        // two sets of changes for one row out of the result.
        if (const auto [earlier, fresh] = seen.emplace(*row, place); !fresh) {
            result.mistakes.push_back({place, "row " + std::to_string(*row) + " is given already by " + earlier->second});
            continue;
        }
        // The change carries its own copy of the record, and the RouteCheck refers to that copy.
        // Everything needed from the check is therefore taken out before the change is moved into
        // the result.
        RouteChange change{*row, records[static_cast<std::size_t>(*row)], {}};
        RouteCheck values(change.record, result.mistakes, verdicts);
        values.takeAll(given);
        // Pairs can be judged only after all values are taken, since a slot's minimum and maximum
        // are separate values of the patch.
        values.checkPairs(place);
        change.changes = values.changes();
        // Fields given with their stored value are listed as well, so a route may appear here and
        // yet have no entry among the routes to change.
        for (const int field : values.taken()) {
            result.given.push_back({*row, field});
        }
        if (!change.changes.empty()) {
            result.routes.push_back(std::move(change));
        }
    }
    // All or nothing: one mistake in any route also discards the changes of the routes that
    // passed.
    if (!result.mistakes.empty()) {
        result.routes.clear();
        result.given.clear();
    }
    return result;
}

} // namespace PatchChecker

} // namespace fernwick
