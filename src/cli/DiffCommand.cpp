/*
 * Compares the encounters of two files and prints what differs, as lines of text or as one JSON
 * document. runDiff reads both files into a Side before it prints anything, so a file that cannot
 * be read leaves no half-written result. The records and the encdata_ex pages are compared
 * separately, each when both sides hold them; a part that one side alone holds becomes a note.
 * Both forms skip rows whose bytes are equal and leave the rest to RecordDiff. The exit status
 * comes from the differences found; notes and differing games do not change it.
 */
#include "cli/DiffCommand.h"

#include "cli/ExitCode.h"
#include "cli/ExtraPages.h"
#include "cli/InputFile.h"
#include "cli/RecordDiff.h"
#include "data/files/ArchiveError.h"
#include "data/formats/RecordRange.h"
#include "data/game/RouteTable.h"
#include "editor/ExtraEncountersJson.h"
#include "editor/JsonText.h"
#include "editor/RouteJson.h"
#include "editor/SpeciesText.h"

#include <optional>
#include <ostream>
#include <utility>

namespace fernwick {

namespace {

// {"a": source, "b": source, "differences": [{"row", "name", "id", "field" | "byte",
// "before", "after"}]}, values as export writes them.
Json jsonDiff(const EncounterFile& first, const EncounterFile& second, const RecordRange::Records& a,
              const RecordRange::Records& b) {
    // The loop stops at the shorter of the two, so two empty record sets give an empty list, which
    // is what runDiff passes when the records are not compared.
    Json list = Json::array();
    for (std::size_t row = 0; row < a.size() && row < b.size(); ++row) {
        if (a[row] == b[row]) {
            continue;
        }
        for (const RecordDiff::Difference& difference : RecordDiff::differences(a[row], b[row])) {
            Json entry = Json::object();
            entry["row"] = row;
            entry["name"] = std::string(RouteTable::name(static_cast<int>(row)));
            entry["id"] = std::string(RouteTable::id(static_cast<int>(row)));
            // A difference without a field is known by its byte number alone; its before and after
            // are then written as they stand, with no species names or field rules applied.
            if (difference.field != nullptr) {
                entry["field"] = RouteTextFields::path(*difference.field);
                entry["before"] = RouteJson::value(*difference.field, difference.before, SpeciesStyle::Constants);
                entry["after"] = RouteJson::value(*difference.field, difference.after, SpeciesStyle::Constants);
            } else {
                entry["byte"] = difference.byte;
                entry["before"] = difference.before;
                entry["after"] = difference.after;
            }
            list.push_back(std::move(entry));
        }
    }
    Json document = Json::object();
    document["a"] = RouteJson::source(first);
    document["b"] = RouteJson::source(second);
    document["differences"] = std::move(list);
    return document;
}

} // namespace

namespace {

// One file of the two: its records unless it is a bare encdata_ex.narc, its
// encdata_ex when it holds one.
struct Side {
    EncounterFile found;
    std::optional<RecordRange::Records> records;
    std::optional<ExtraEncountersFile> extra;
};

// Fills a Side from either kind of file. An ArchiveError from the reading is not caught here, so
// that runDiff handles both files in one place.
Side readSide(const std::filesystem::path& path, const DiffArguments& arguments, const Console& console) {
    Side side;
    // A bare encdata_ex.narc has no encounter records, so records stays empty and the game is
    // taken from the pages that were read.
    if (ExtraPages::isBareFile(path)) {
        side.extra = ExtraPages::readBare(console.files, path, arguments.game);
        side.found.path = path;
        side.found.game = side.extra->game();
        return side;
    }
    InputFile input = InputFile::open(console.files, path, arguments.game);
    side.records = RecordRange::readAll(*input.opened, input.found);
    side.extra = ExtraEncountersFile::find(*input.opened, input.found);
    // Moved last, because readAll and find above still need input.found.
    side.found = std::move(input.found);
    return side;
}

// "b.nds holds no arc/encdata_ex.narc; its honey trees, ... are not compared", or
// the same of the records; empty when both or neither hold them.
std::string onlyOneHolds(bool a, bool b, const DiffArguments& arguments, std::string_view what,
                         std::string_view compared) {
    // Worked through: with a true and b false the text names b first, "B holds no encounter
    // records (only A does); the routes are not compared". Equal flags need no note, since both
    // parts are then compared or there is nothing to compare.
    if (a == b) {
        return {};
    }
    return pathText(a ? arguments.b : arguments.a) + " holds no " + std::string(what) + " (only " +
           pathText(a ? arguments.a : arguments.b) + " does); " + std::string(compared) + " not compared";
}

// Ends in "are" because onlyOneHolds appends " not compared" to it.
constexpr std::string_view ExtraCompared = "the honey trees, the Great Marsh, the Trophy Garden and the Feebas are";

// Turns the differing slots into JSON: each entry starts as the slot's place and gains the species
// before and after, written as constants like those in jsonDiff.
Json jsonExtra(const std::vector<ExtraPages::Slot>& differences) {
    Json list = Json::array();
    for (const ExtraPages::Slot& slot : differences) {
        Json entry = ExtraPages::placeJson(slot);
        entry["before"] = RouteJson::species(slot.before, SpeciesStyle::Constants);
        entry["after"] = RouteJson::species(slot.after, SpeciesStyle::Constants);
        list.push_back(std::move(entry));
    }
    return list;
}

} // namespace

int runDiff(const DiffArguments& arguments, const Console& console) {
    // Declared outside the try block, because the comparison after it refers to the records and
    // pages they own.
    Side a;
    Side b;
    try {
        a = readSide(arguments.a, arguments, console);
        b = readSide(arguments.b, arguments, console);
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
    // Stands in for both sides when either lacks records, so the loops below run zero times
    // without a check of their own. The references may point at it, so it has to live as long as
    // they do.
    const RecordRange::Records none;
    const RecordRange::Records& recordsOfA = a.records && b.records ? *a.records : none;
    const RecordRange::Records& recordsOfB = a.records && b.records ? *b.records : none;
    const std::vector<ExtraPages::Slot> extra =
        a.extra && b.extra ? ExtraPages::differences(a.extra->values(), b.extra->values())
                           : std::vector<ExtraPages::Slot>();
    const std::string recordsNote = onlyOneHolds(a.records.has_value(), b.records.has_value(), arguments,
                                                 "encounter records", "the routes are");
    const std::string extraNote = onlyOneHolds(a.extra.has_value(), b.extra.has_value(), arguments,
                                               ExtraEncountersFile::RomPath, ExtraCompared);
    if (arguments.json) {
        Json document = jsonDiff(a.found, b.found, recordsOfA, recordsOfB);
        // Only what the two files hold is written: two encounter archives give
        // the document they always gave.
        if (a.extra && b.extra) {
            // An empty array here says that both files hold the pages and they agree; a missing
            // key says that they were not compared.
            document["extra_differences"] = jsonExtra(extra);
        }
        Json notes = Json::array();
        for (const std::string& note : {recordsNote, extraNote}) {
            if (!note.empty()) {
                notes.push_back(note);
            }
        }
        // The key is left out when there is nothing to note, so a reader of the JSON must not
        // expect it.
        if (!notes.empty()) {
            document["notes"] = std::move(notes);
        }
        // With the replace handler, text that is not valid UTF-8 gets replacement characters; the
        // default handler would throw in the middle of the command.
        console.out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
        // Either list having an entry is enough for Refused, the same rule that differ follows in
        // the text form.
        return document["differences"].empty() && extra.empty() ? ExitCode::Done : ExitCode::Refused;
    }
    // The three games keep the same records in the same places, so the records
    // are compared all the same; what differs is what the maps and the Pokédex make of them.
    const std::string_view gameOfA = a.found.gameName();
    const std::string_view gameOfB = b.found.gameName();
    if (gameOfA != gameOfB) {
        console.out << "the games differ: " << pathText(arguments.a) << " is " << gameOfA << ", "
                    << pathText(arguments.b) << " is " << gameOfB
                    << "; the records are compared field by field\n";
    }
    for (const std::string& note : {recordsNote, extraNote}) {
        if (!note.empty()) {
            console.out << note << '\n';
        }
    }
    // Set for each line printed below, and not by the notes above: two files that share no
    // comparable part end with Done.
    bool differ = false;
    // Most routes of two files are alike: their bytes answer at once.
    for (std::size_t row = 0; row < recordsOfA.size() && row < recordsOfB.size(); ++row) {
        if (recordsOfA[row] == recordsOfB[row]) {
            continue;
        }
        for (const std::string& line : RecordDiff::lines(static_cast<int>(row), recordsOfA[row], recordsOfB[row])) {
            console.out << line << '\n';
            differ = true;
        }
    }
    for (const ExtraPages::Slot& slot : extra) {
        console.out << ExtraPages::place(slot.page, slot.list, slot.slot) << ": "
                    << SpeciesText::constantOrNumber(slot.before) << " \u2192 "
                    << SpeciesText::constantOrNumber(slot.after) << '\n';
        differ = true;
    }
    return differ ? ExitCode::Refused : ExitCode::Done;
}

} // namespace fernwick
