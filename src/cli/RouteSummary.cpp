/*
 * Prints one route's record as text, reading each value out of the record's bytes and changing
 * nothing. print writes the heading, the slot table, and the rates and forms, then gathers total
 * chances into columns and has printTotals lay them out, once for the grass and once for the
 * water. A section whose rate is 0 is left out of the slot table and the totals, though its rate
 * is still printed. The EncounterFile serves only the heading, for the offset in a ROM and the
 * game's maps.
 */
#include "cli/RouteSummary.h"

#include "cli/TextTable.h"
#include "data/files/LittleEndian.h"
#include "data/game/RouteTable.h"
#include "data/record/FormWords.h"
#include "data/record/RouteTextFields.h"
#include "editor/EncounterChances.h"
#include "editor/EncounterTable.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace fernwick {

namespace RouteSummary {

namespace {

using EncounterChances::Conditions;
using EncounterChances::Game;
using EncounterChances::TimeOfDay;
using Align = TextTable::Align;

// The order here is the order of the water table's columns. Walking is absent because the grass
// has a table of its own, with a column for each condition.
constexpr Section WaterSections[] = {Section::Surf, Section::OldRod, Section::GoodRod, Section::SuperRod};
// Walking must stay first: printRatesAndForms puts a space before it and a comma before the
// others.
constexpr Section AllSections[] = {Section::Walking, Section::Surf, Section::OldRod, Section::GoodRod,
                                   Section::SuperRod};

// Species 0, the game's empty slot, as the window's chances panel names it.
using EncounterTable::levelsText;
using EncounterTable::speciesName;

// Whether the kind of encounter is ever met: a rate of 0 never is.
bool met(const RecordBytes& record, Section section) {
    return RouteTextFields::read(record, EncounterChances::rateBox(section)) != 0;
}

void printHeading(std::ostream& out, int row, const EncounterFile& found) {
    // An offset within the archive; for a ROM the heading adds where the same record lies in the
    // whole file.
    const ArchiveOffset block = RouteTable::blockOffset(row);
    out << RouteTable::name(row) << " (" << RouteTable::id(row) << "), row " << row << ": record at byte " << block << " of the archive";
    if (found.kind == EncounterFile::Kind::Rom) {
        out << ", byte " << found.recordOffset(block) << " of the ROM";
    }
    out << "; " << found.gameName() << " maps: ";
    const auto maps = RouteTable::maps(row, found.game.value());
    if (maps.empty()) {
        out << "none";
    }
    for (std::size_t i = 0; i < maps.size(); ++i) {
        out << (i > 0 ? ", " : "") << maps[i];
    }
    out << "\n\n";
}

// The slots of the kinds met, and then the kinds left out.
void printSlots(std::ostream& out, const RecordBytes& record) {
    TextTable table({{"kind"}, {"slot", Align::Right}, {"chance", Align::Right}, {"levels"}, {"species"},
                     {"in place of"}});
    // A slot with a condition hangs on the rate of its section too, so a walking rate of 0 hides
    // it together with the plain grass slots.
    for (const EncounterChances::Slot& slot : EncounterChances::speciesSlots()) {
        if (!met(record, slot.section)) {
            continue;
        }
        // An unconditional slot is labelled with its section. Any other is labelled with its
        // condition and names the grass slot it replaces: one that takes slot 3 shows "grass 3" in
        // the last column.
        const bool own = slot.condition == EncounterChances::Condition::Always;
        table.addRow({std::string(own ? EncounterChances::sectionName(slot.section)
                                      : EncounterChances::conditionName(slot.condition)),
                      std::to_string(slot.slot), std::to_string(slot.percent) + "%",
                      levelsText(RouteTextFields::read(record, slot.minimumLevel),
                                 RouteTextFields::read(record, slot.maximumLevel)),
                      speciesName(RouteTextFields::read(record, slot.species)),
                      own ? std::string() : "grass " + std::to_string(slot.takes)});
    }
    // With every rate at 0 there are no rows, and the headings alone are not printed.
    if (table.rowCount() > 0) {
        table.print(out);
    }
    std::string unmet;
    for (const Section section : AllSections) {
        if (!met(record, section)) {
            unmet += (unmet.empty() ? "" : ", ") + std::string(EncounterChances::sectionName(section));
        }
    }
    if (!unmet.empty()) {
        // The blank line parts this sentence from the table, so it is dropped when no table was
        // printed.
        out << (table.rowCount() > 0 ? "\n" : "") << "left out, as their rate is 0 and nothing is met there: "
            << unmet << '\n';
    }
}

void printRatesAndForms(std::ostream& out, const RecordBytes& record) {
    out << "\nrates:";
    for (const Section section : AllSections) {
        out << (section == Section::Walking ? " " : ", ") << EncounterChances::sectionName(section) << ' '
            << RouteTextFields::read(record, EncounterChances::rateBox(section));
    }
    // As the FORMS frame shows them; the three words the game never reads as numbers.
    out << "\nforms:";
    for (const FormWords::Word word : FormWords::Words) {
        const std::uint32_t stored =
            LittleEndian::read32(record, static_cast<std::size_t>(FormWords::offset(word)));
        out << (word == FormWords::Words[0] ? " " : ", ");
        // Only the Unown word gets its caption in front; the others show their text alone.
        if (word == FormWords::Word::Unown) {
            out << FormWords::caption(word) << ' ';
        }
        out << FormWords::shownText(word, stored);
    }
    out << "; never read:";
    bool first = true;
    for (const TextField& field : RouteTextFields::fields()) {
        // A form word is recognised by its key. Without this test, a form word that has no control
        // would be printed a second time, among those never read.
        const bool formWord = std::any_of(std::begin(FormWords::Words), std::end(FormWords::Words),
                                          [&](FormWords::Word word) { return FormWords::key(word) == field.key; });
        if (!field.control && !formWord) {
            // Which field comes first depends on the tests above, so a flag, not the position,
            // picks the separator.
            out << (first ? " " : ", ") << field.key << ' ' << RouteTextFields::read(record, field);
            first = false;
        }
    }
    out << '\n';
}

// A table of species by column: each species met in any column, in the order
// first met, with its total chance in each column ("-" where it is not met).
void printTotals(std::ostream& out, const std::vector<std::string_view>& headings,
                 const std::vector<std::vector<EncounterChances::SpeciesTotal>>& columns) {
    // Gathers the rows before any is printed, as a species may first turn up in a later column. If
    // the first column holds A and B and the second B and C, the rows are A, B, C.
    std::vector<std::uint32_t> species;
    for (const auto& column : columns) {
        for (const EncounterChances::SpeciesTotal& total : column) {
            if (std::find(species.begin(), species.end(), total.species) == species.end()) {
                species.push_back(total.species);
            }
        }
    }
    std::vector<TextTable::Column> tableColumns = {{"species"}};
    for (const std::string_view heading : headings) {
        tableColumns.push_back({std::string(heading), Align::Right});
    }
    TextTable table(std::move(tableColumns));
    for (const std::uint32_t one : species) {
        std::vector<std::string> cells = {speciesName(one)};
        for (const auto& column : columns) {
            // A species with 20 in the first column and no entry in the second gets the cells "20"
            // and "-".
            const auto found = std::find_if(column.begin(), column.end(),
                                            [&](const EncounterChances::SpeciesTotal& total) { return total.species == one; });
            cells.push_back(found == column.end() ? "-" : std::to_string(found->percent));
        }
        table.addRow(std::move(cells));
    }
    table.print(out);
}

} // namespace

void print(std::ostream& out, int row, const RecordBytes& record, const EncounterFile& found) {
    printHeading(out, row, found);
    printSlots(out, record);
    printRatesAndForms(out, record);

    // Lets totals ask for the species in a box without knowing the record; the lambda holds the
    // record by reference and is used only within this call.
    const auto speciesOf = [&](ControlRef box) { return RouteTextFields::read(record, box); };
    std::vector<std::string_view> headings;
    std::vector<std::vector<EncounterChances::SpeciesTotal>> columns;
    if (met(record, Section::Walking)) {
        // Every column totals the same walking slots, each under its own conditions, so a species'
        // chance can be compared across a row.
        for (const EncounterChances::GrassColumn& column : EncounterChances::grassColumns()) {
            headings.push_back(column.heading);
            columns.push_back(EncounterChances::totals(Section::Walking, column.conditions, speciesOf));
        }
        out << "\nchance on the grass, in percent (swarm, radar and each game alone, in the morning):\n";
        printTotals(out, headings, columns);
    }

    // The two lists are used again for the water; left full, they would repeat the grass columns
    // there.
    headings.clear();
    columns.clear();
    for (const Section section : WaterSections) {
        if (met(record, section)) {
            headings.push_back(EncounterChances::sectionName(section));
            // Default conditions: the water is totalled once for each section, not once for each
            // condition.
            columns.push_back(EncounterChances::totals(section, {}, speciesOf));
        }
    }
    // Each water section met adds one column, so with surfing at rate 10 and the rods at 0 the
    // table has a single column; with none met, nothing is printed.
    if (!columns.empty()) {
        out << "\nchance on the water, in percent:\n";
        printTotals(out, headings, columns);
    }
}

} // namespace RouteSummary

} // namespace fernwick
