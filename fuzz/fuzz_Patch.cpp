// Fuzz target for the patch reader of the command line: any bytes as a patch,
// read and checked against an in-memory archive of the fixture. A check is all or
// nothing (mistakes and no change, or changes and no mistake); every change lies
// in the record it names and leaves it; written and checked again, the same patch
// changes nothing and still has no mistake.
#include "editor/PatchWriter.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/RecordRange.h"
#include "data/game/RouteTable.h"
#include "data/record/RouteTextFields.h"
#include "editor/PatchChecker.h"
#include "fuzz/InsideFile.h"
#include "tests/support/FixtureArchive.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using namespace fernwick;

const std::vector<std::uint8_t>& archiveBytes() {
    // Levels and species as the window would save them, the rest the fixture's filler.
    static const std::vector<std::uint8_t> bytes = FixtureArchive::withSavableValues(1).bytes();
    return bytes;
}

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view patch(reinterpret_cast<const char*>(data), size);
    InsideFile file(archiveBytes());
    const EncounterFile found = EncounterFile::identify(file, "fuzz.narc");

    const RecordRange::Records records = RecordRange::readAll(file, found);
    const PatchCheck check = PatchChecker::check(patch, records);
    require(check.mistakes.empty() || check.routes.empty());
    std::vector<int> rows;
    for (const RouteChange& route : check.routes) {
        require(route.row >= 0 && route.row < RouteTable::RowCount);
        require(std::find(rows.begin(), rows.end(), route.row) == rows.end());
        rows.push_back(route.row);
        require(!route.changes.empty());
        const auto start = archiveBytes().begin() + 1516 + 424 * route.row;
        require(std::equal(route.record.begin(), route.record.end(), start));
        for (const FieldChange& change : route.changes) {
            require(change.field >= 0 && change.field < RouteTextFields::FieldCount);
            const TextField& field = RouteTextFields::fields()[static_cast<std::size_t>(change.field)];
            require(RouteTextFields::read(route.record, field) == change.before);
            require(change.after != change.before && change.after <= RouteTextFields::largestValue(field));
        }
    }
    if (check.given.empty()) {
        return 0;
    }

    PatchWriter::write(file, found, records, check);
    const PatchCheck again = PatchChecker::check(patch, file, found);
    require(again.mistakes.empty() && again.routes.empty());
    return 0;
}
