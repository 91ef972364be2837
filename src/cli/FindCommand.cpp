/*
 * Looks up one species in a file and prints where it is met, as a table or as JSON. runFind first
 * turns the argument into a stored number, then gathers two kinds of places: route slots from
 * SpeciesFinder and encdata_ex slots from ExtraPages. A bare encdata_ex.narc gives just the second
 * kind, while other input goes through InputFile and may give both. Both printers take the same
 * two lists, so a place added to one output belongs in the other too.
 */
#include "cli/FindCommand.h"

#include "cli/ExitCode.h"
#include "cli/ExtraPages.h"
#include "cli/InputFile.h"
#include "cli/TextTable.h"
#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"
#include "editor/JsonText.h"
#include "editor/RouteJson.h"
#include "editor/SpeciesFinder.h"
#include "editor/SpeciesText.h"

#include <ostream>

namespace fernwick {

namespace {

using EncounterChances::Condition;

// A slot open under all conditions is named by its section; one that appears under a condition is
// named by that condition instead, since that is what the player has to arrange.
std::string kindOf(const EncounterChances::Slot& slot) {
    return std::string(slot.condition == Condition::Always ? EncounterChances::sectionName(slot.section)
                                                           : EncounterChances::conditionName(slot.condition));
}

// One number when both ends agree, else a range: 4 and 6 give "4-6", 5 and 5 give "5".
std::string levelsText(const SpeciesPlace& place) {
    return place.minimumLevel == place.maximumLevel
               ? std::to_string(place.minimumLevel)
               : std::to_string(place.minimumLevel) + "-" + std::to_string(place.maximumLevel);
}

// Declared ahead because printTable calls it before its definition.
void printRoutes(std::ostream& out, const std::vector<SpeciesPlace>& places);

// "Starly (SPECIES_STARLY, 396)"; "#512 (512)" for a value that names no species.
std::string speciesLabel(std::uint32_t species) {
    std::string label = SpeciesText::shownName(species) + " (";
    if (SpeciesText::isKnown(species)) {
        label += SpeciesText::constantOrNumber(species) + ", ";
    }
    return label + std::to_string(species) + ")";
}

void printJson(std::ostream& out, std::uint32_t species, const EncounterFile& found,
               const std::vector<SpeciesPlace>& places, const std::vector<ExtraPages::Slot>& extra) {
    Json list = Json::array();
    for (const SpeciesPlace& place : places) {
        Json entry = Json::object();
        entry["row"] = place.row;
        entry["name"] = std::string(RouteTable::name(place.row));
        entry["id"] = std::string(RouteTable::id(place.row));
        entry["key"] = std::string(groupOf(place.slot.species).key);
        entry["kind"] = kindOf(place.slot);
        entry["slot"] = place.slot.slot;
        // Written for unconditional slots too, unlike the table, which leaves its "in place of"
        // cell blank for them.
        entry["takes_slot"] = place.slot.takes;
        entry["chance"] = place.slot.percent;
        entry["level_min"] = place.minimumLevel;
        entry["level_max"] = place.maximumLevel;
        entry["rate"] = place.rate;
        list.push_back(std::move(entry));
    }
    Json document = Json::object();
    // A known species is written as its constant, an unknown one as a plain number. Both branches
    // are wrapped in Json because the conditional operator needs one type.
    document["species"] = SpeciesText::isKnown(species) ? Json(SpeciesText::constantOrNumber(species)) : Json(species);
    document["number"] = species;
    document["name"] = SpeciesText::shownName(species);
    document["source"] = RouteJson::source(found);
    document["places"] = std::move(list);
    Json extraList = Json::array();
    for (const ExtraPages::Slot& slot : extra) {
        extraList.push_back(ExtraPages::placeJson(slot));
    }
    // Present even when empty, so a script can read the key without testing for it.
    document["extra_places"] = std::move(extraList);
    // The replace handler puts a substitute character for bytes that are not valid UTF-8, where
    // the default would throw in the middle of the report.
    out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

void printTable(std::ostream& out, std::uint32_t species, const std::vector<SpeciesPlace>& places,
                const std::vector<ExtraPages::Slot>& extra) {
    out << speciesLabel(species) << ": ";
    // Counts both kinds, so 3 route slots and 1 honey tree slot read "4 places".
    const std::size_t count = places.size() + extra.size();
    if (count == 0) {
        out << "met nowhere\n";
        return;
    }
    out << count << (count == 1 ? " place\n" : " places\n");
    if (!places.empty()) {
        printRoutes(out, places);
    }
    for (const ExtraPages::Slot& slot : extra) {
        out << ExtraPages::place(slot.page, slot.list, slot.slot) << '\n';
    }
}

void printRoutes(std::ostream& out, const std::vector<SpeciesPlace>& places) {
    using Align = TextTable::Align;
    TextTable table({{"row", Align::Right}, {"route"}, {"kind"}, {"slot", Align::Right}, {"in place of"},
                     {"chance", Align::Right}, {"levels"}, {"rate", Align::Right}});
    for (const SpeciesPlace& place : places) {
        // A conditional slot stands in for a grass slot: takes of 3 is shown as "grass 3".
        const bool own = place.slot.condition == Condition::Always;
        table.addRow({std::to_string(place.row), std::string(RouteTable::name(place.row)), kindOf(place.slot),
                      std::to_string(place.slot.slot), own ? std::string() : "grass " + std::to_string(place.slot.takes),
                      std::to_string(place.slot.percent) + "%", levelsText(place), std::to_string(place.rate)});
    }
    table.print(out);
}

} // namespace

int runFind(const FindArguments& arguments, const Console& console) {
    const SpeciesText::Argument given = SpeciesText::fromArgument(arguments.species);
    // Settled before the file is opened, so a mistyped species is refused without reading
    // anything.
    if (!given.species) {
        console.report(pathText(arguments.file), given.problem);
        return ExitCode::Refused;
    }
    const std::uint32_t species = *given.species;
    try {
        std::vector<SpeciesPlace> places;
        std::optional<ExtraEncountersFile> extra;
        EncounterFile found;
        if (ExtraPages::isBareFile(arguments.file)) {
            // A bare encdata_ex.narc holds its pages alone.
            extra = ExtraPages::readBare(console.files, arguments.file, arguments.game);
            // Filled by hand for printJson's "source", as no InputFile identifies the file on this
            // path.
            found.path = arguments.file;
            found.game = extra->game();
        } else {
            InputFile input = InputFile::open(console.files, arguments.file, arguments.game);
            places = SpeciesFinder::find(*input.opened, input.found, species);
            extra = ExtraEncountersFile::find(*input.opened, input.found);
            // Moved last, since both searches above still read input.found.
            found = std::move(input.found);
        }
        // `extra` is empty when the input holds no encdata_ex; that counts as no hits, not as a
        // failure.
        const std::vector<ExtraPages::Slot> hits =
            extra ? ExtraPages::slotsHolding(extra->values(), species) : std::vector<ExtraPages::Slot>();
        if (arguments.json) {
            printJson(console.out, species, found, places, hits);
        } else {
            printTable(console.out, species, places, hits);
        }
        // A species met nowhere is still a finished search and exits as Done.
        return ExitCode::Done;
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
}

} // namespace fernwick
