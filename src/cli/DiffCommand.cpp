/*
 * Compares the encounter records of two files row by row and prints what differs, as text lines or
 * as one JSON document. Both files are read in full inside one try block before anything is
 * printed, so a file that cannot be read leaves standard output empty. Rows whose bytes are equal
 * are passed over before RecordDiff is asked about their fields. The exit status follows from the
 * differences listed, not from whether the two games are the same.
 */
#include "cli/DiffCommand.h"

#include "cli/ExitCode.h"
#include "cli/InputFile.h"
#include "cli/RecordDiff.h"
#include "data/files/ArchiveError.h"
#include "data/formats/RecordRange.h"
#include "data/game/RouteTable.h"
#include "editor/JsonText.h"
#include "editor/RouteJson.h"

#include <optional>
#include <ostream>
#include <utility>

namespace fernwick {

namespace {

// {"a": source, "b": source, "differences": [{"row", "name", "id", "field" | "byte",
// "before", "after"}]}, values as export writes them.
Json jsonDiff(const EncounterFile& first, const EncounterFile& second, const RecordRange::Records& a,
              const RecordRange::Records& b) {
    Json list = Json::array();
    // Both sizes bound the loop, so a row that only one side holds is left out instead of being
    // read past the end.
    for (std::size_t row = 0; row < a.size() && row < b.size(); ++row) {
        if (a[row] == b[row]) {
            continue;
        }
        for (const RecordDiff::Difference& difference : RecordDiff::differences(a[row], b[row])) {
            Json entry = Json::object();
            entry["row"] = row;
            entry["name"] = std::string(RouteTable::name(static_cast<int>(row)));
            entry["id"] = std::string(RouteTable::id(static_cast<int>(row)));
            // A null field marks a difference known only by its byte; its values go out as plain
            // numbers, because RouteJson::value needs a field to convert them.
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

int runDiff(const DiffArguments& arguments, const Console& console) {
    std::optional<RecordRange::Records> a;
    std::optional<RecordRange::Records> b;
    EncounterFile firstFound;
    EncounterFile secondFound;
    try {
        InputFile first = InputFile::open(console.files, arguments.a, arguments.game);
        a = RecordRange::readAll(*first.opened, first.found);
        // The records and the description must outlive the InputFile, which ends with the try
        // block. found is moved from only after readAll has used it.
        firstFound = std::move(first.found);
        InputFile second = InputFile::open(console.files, arguments.b, arguments.game);
        b = RecordRange::readAll(*second.opened, second.found);
        secondFound = std::move(second.found);
    } catch (const ArchiveError& error) {
        return reportUnreadFile(console, error);
    }
    if (arguments.json) {
        const Json document = jsonDiff(firstFound, secondFound, *a, *b);
        console.out << document.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
        // document is const, so the lookup cannot add a missing key: "differences" must be there,
        // and jsonDiff puts it in even when the list is empty.
        return document["differences"].empty() ? ExitCode::Done : ExitCode::Refused;
    }
    // The three games keep the same records in the same places, so the records
    // are compared all the same; what differs is what the maps and the Pokédex make of them.
    const std::string_view gameOfA = firstFound.gameName();
    const std::string_view gameOfB = secondFound.gameName();
    if (gameOfA != gameOfB) {
        console.out << "the games differ: " << pathText(arguments.a) << " is " << gameOfA << ", "
                    << pathText(arguments.b) << " is " << gameOfB
                    << "; the records are compared field by field\n";
    }
    bool differ = false;
    // Most routes of two files are alike: their bytes answer at once.
    for (std::size_t row = 0; row < a->size() && row < b->size(); ++row) {
        if ((*a)[row] == (*b)[row]) {
            continue;
        }
        for (const std::string& line : RecordDiff::lines(static_cast<int>(row), (*a)[row], (*b)[row])) {
            console.out << line << '\n';
            // Set for a printed line rather than for unequal bytes, so the status agrees with what
            // the reader was shown.
            differ = true;
        }
    }
    return differ ? ExitCode::Refused : ExitCode::Done;
}

} // namespace fernwick
