/*
 * Puts the fields a patch gives into an open encounter file with one ranged write and one flush,
 * and turns a failure into a PatchWriteError telling what the file then holds. write takes the
 * range from spanOf, applies the changes to a copy of the records, cuts the range out of that copy
 * and writes it. When that write may have touched the file, whatWasWritten reads the changed
 * routes back and compares them with the old and the patched copies. The records passed in are
 * indexed by row, so they must start at row 0 and reach the last row the range touches.
 */
#include "cli/PatchWriter.h"

#include "editor/RouteSelector.h"
#include "data/ArchiveError.h"
#include "data/RouteTable.h"
#include "data/RouteTextFields.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace fernwick {

// The base class is initialised before the members, so what() is built from reason and written
// before either is moved from: "disk full; nothing was written".
PatchWriteError::PatchWriteError(std::filesystem::path path, std::string reason, Outcome outcome,
                                 std::string written)
    : std::runtime_error(reason + "; " + written), path_(std::move(path)), reason_(std::move(reason)),
      outcome_(outcome), written_(std::move(written)) {}

namespace PatchWriter {

namespace {

// A negative index becomes a huge one in the cast, so at() throws for it as for one past the end.
const TextField& fieldAt(int index) {
    return RouteTextFields::fields().at(static_cast<std::size_t>(index));
}

// Two steps: the row gives an offset in the archive, and found turns that into an offset in the
// file, which differs when the archive lies inside a ROM.
std::uint64_t recordStart(const EncounterFile& found, int row) {
    return found.recordOffset(RouteTable::blockOffset(row));
}

std::string listOf(const std::vector<int>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The first row is tested before the last, so a single row gets no separator; three give
        // "A, B and C".
        text += (i == 0 ? "" : i + 1 == rows.size() ? " and " : ", ") + RouteSelector::label(rows[i]);
    }
    return text;
}

// What a short write left: each changed route compared, in the bytes its changes
// alter, with what the file holds now.
std::string whatWasWritten(OpenFile& file, const EncounterFile& found, const PatchCheck& check,
                           std::span<const RecordBytes> records, std::span<const RecordBytes> patched) {
    std::vector<int> whole;
    std::vector<int> part;
    std::vector<int> none;
    for (const RouteChange& route : check.routes) {
        const auto row = static_cast<std::size_t>(route.row);
        RecordBytes now{};
        try {
            file.readAt(recordStart(found, route.row), now);
        } catch (const ArchiveError&) {
            // One unreadable record gives up the answer for every route, even those already
            // sorted.
            return "the file may be partly written: it cannot be read back to tell which routes hold the patch's "
                   "values";
        }
        bool anyNew = false;
        bool anyOld = false;
        for (std::size_t at = 0; at < RecordLength; ++at) {
            // Bytes the patch leaves alone match both copies and would tell nothing. Where a byte
            // goes from 30 to 45, a 45 in the file counts as new and a 30 as old; a route with
            // both kinds is partly written.
            if (records[row][at] != patched[row][at]) {
                anyNew = anyNew || now[at] == patched[row][at];
                anyOld = anyOld || now[at] == records[row][at];
            }
        }
        (anyNew && anyOld ? part : anyNew ? whole : none).push_back(route.row);
    }
    std::string text = "the file is partly written:";
    const std::pair<const char*, const std::vector<int>*> parts[] = {
        {" the changes to %s were written", &whole}, {" some of the changes to %s were written", &part},
        {" the changes to %s were not written", &none}};
    bool first = true;
    for (const auto& [words, rows] : parts) {
        // An empty list would leave a sentence without a route.
        if (rows->empty()) {
            continue;
        }
        std::string piece(words);
        piece.replace(piece.find("%s"), 2, listOf(*rows));
        text += (first ? "" : ";") + piece;
        first = false;
    }
    return text;
}

} // namespace

Span spanOf(const EncounterFile& found, const PatchCheck& check) {
    // Without this, the starting values below would come back as a range whose start and end
    // differ, and write would not see that there is nothing to do.
    if (check.given.empty()) {
        return {};
    }
    // Starts inverted, so that the first field sets both ends. Fields at 100 (4 bytes wide) and
    // 220 (2 bytes wide) give [100, 222).
    Span span{std::numeric_limits<std::uint64_t>::max(), 0};
    for (const GivenField& given : check.given) {
        const TextField& field = fieldAt(given.field);
        const std::uint64_t start = recordStart(found, given.row) + static_cast<std::uint64_t>(field.offset);
        span.start = std::min(span.start, start);
        span.end = std::max(span.end, start + static_cast<std::uint64_t>(field.width));
    }
    return span;
}

void write(OpenFile& file, const EncounterFile& found, std::span<const RecordBytes> records, const PatchCheck& check) {
    const Span span = spanOf(found, check);
    if (span.end == span.start) {
        return;
    }
    // The offsets were worked out for the length found when the file was identified; in a file of
    // another length they may point at other data.
    if (file.size() != found.fileLength) {
        throw ArchiveError(found.path, "it is " + std::to_string(file.size()) + " bytes long now, not " +
                                           std::to_string(found.fileLength) +
                                           " as when it was opened; it was changed by another program");
    }
    // Every record as the patch leaves it; in the file they lie back to back.
    std::vector<RecordBytes> patched(records.begin(), records.end());
    // Only real changes are applied; a field given with the value it already has widens the range
    // but leaves its bytes as they were.
    for (const RouteChange& route : check.routes) {
        for (const FieldChange& change : route.changes) {
            RouteTextFields::write(patched.at(static_cast<std::size_t>(route.row)), fieldAt(change.field),
                                   change.after);
        }
    }
    const std::uint64_t base = recordStart(found, 0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(span.end - span.start));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Turns a file offset into a place in the back-to-back records: 2 * RecordLength + 5 past
        // the base is byte 5 of row 2.
        const std::uint64_t at = span.start - base + i;
        bytes[i] = patched.at(static_cast<std::size_t>(at / RecordLength))[static_cast<std::size_t>(at % RecordLength)];
    }

    try {
        file.writeAt(span.start, bytes);
    } catch (const ArchiveError& error) {
        if (!error.mayHaveWritten()) {
            throw PatchWriteError(error.path(), error.reason(), PatchWriteError::Outcome::NothingWritten,
                                  "nothing was written");
        }
        // The read-back happens while the exception is being built, so it shows the file as the
        // failed write left it.
        throw PatchWriteError(error.path(), error.reason(), PatchWriteError::Outcome::PartlyWritten,
                              whatWasWritten(file, found, check, records, patched));
    }
    // Caught apart from the write, as by now all the bytes have been handed over and only their
    // reaching the disk is in doubt.
    try {
        file.flush();
    } catch (const ArchiveError& error) {
        throw PatchWriteError(error.path(), error.reason(), PatchWriteError::Outcome::NotFlushed,
                              "every change was written, but the disk may not hold them all");
    }
}

} // namespace PatchWriter

} // namespace fernwick
