#include "editor/PatchWriter.h"

#include "data/files/ArchiveError.h"
#include "data/game/RouteTable.h"
#include "data/record/RouteTextFields.h"
#include "editor/RouteSelector.h"

#include <algorithm>
#include <cassert>
#include <span>
#include <utility>

#ifndef _WIN32
#include <csignal>
#include <pthread.h>
#endif

namespace fernwick {

PatchWriteError::PatchWriteError(std::filesystem::path path, std::string reason, Outcome outcome,
                                 std::string written)
    : std::runtime_error(reason + "; " + written), path_(std::move(path)), reason_(std::move(reason)),
      outcome_(outcome), written_(std::move(written)) {}

namespace PatchWriter {

namespace {

const TextField& fieldAt(int index) {
    return RouteTextFields::fields().at(static_cast<std::size_t>(index));
}

std::uint64_t recordStart(const EncounterFile& found, int row) {
    return found.recordOffset(RouteTable::blockOffset(row));
}

std::string listOf(const std::vector<int>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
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
            return "the file may be partly written: it cannot be read back to tell which routes hold the patch's "
                   "values";
        }
        bool anyNew = false;
        bool anyOld = false;
        for (std::size_t at = 0; at < RecordLength; ++at) {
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

// Holds back every signal that can be held back (Ctrl+C, SIGTERM, a closed
// terminal's SIGHUP) while the patch is written and flushed: one that arrives
// meanwhile ends the program after the flush, not in the middle of the write.
// SIGKILL cannot be held back: the system may stop the write between two
// pieces or two pages, and the write's journal finishes it at the next opening
// for editing.
class HeldSignals {
public:
    HeldSignals() {
#ifndef _WIN32
        sigset_t all;
        sigfillset(&all);
        held_ = pthread_sigmask(SIG_BLOCK, &all, &before_) == 0;
#endif
    }
    ~HeldSignals() {
#ifndef _WIN32
        if (held_) {
            pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        }
#endif
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
#ifndef _WIN32
    sigset_t before_{};
    bool held_ = false;
#endif
};

} // namespace

std::vector<RecordBytes> patchedRecords(std::span<const RecordBytes> records, const PatchCheck& check) {
    std::vector<RecordBytes> patched(records.begin(), records.end());
    for (const RouteChange& route : check.routes) {
        for (const FieldChange& change : route.changes) {
            RouteTextFields::write(patched.at(static_cast<std::size_t>(route.row)), fieldAt(change.field),
                                   change.after);
        }
    }
    return patched;
}

std::vector<SpanWrite> pieces(const EncounterFile& found, std::span<const RecordBytes> patched,
                              const PatchCheck& check) {
    // The records lie back to back in memory as in the file, so a run of bytes
    // of the file is one run of theirs, [start, end) from the first record's
    // first byte.
    static_assert(sizeof(RecordBytes) == RecordLength);
    struct Run {
        std::size_t start;
        std::size_t end;
    };
    std::vector<Run> runs;
    runs.reserve(check.given.size());
    for (const GivenField& given : check.given) {
        const TextField& field = fieldAt(given.field);
        const std::size_t start =
            static_cast<std::size_t>(given.row) * RecordLength + static_cast<std::size_t>(field.offset);
        runs.push_back({start, start + static_cast<std::size_t>(field.width)});
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.start < b.start; });
    std::vector<Run> merged;
    for (const Run& run : runs) {
        if (!merged.empty() && run.start <= merged.back().end) {
            merged.back().end = std::max(merged.back().end, run.end);
        } else {
            merged.push_back(run);
        }
    }
    assert(merged.empty() || merged.back().end <= patched.size() * RecordLength);
    const std::uint64_t base = recordStart(found, 0);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(patched.data());
    std::vector<SpanWrite> result;
    result.reserve(merged.size());
    for (const Run& run : merged) {
        result.push_back({base + run.start, std::span<const std::uint8_t>(bytes + run.start, run.end - run.start)});
    }
    return result;
}

std::optional<PokedexRebuild::Result> write(OpenFile& file, const EncounterFile& found,
                                            std::span<const RecordBytes> records, const PatchCheck& check,
                                            SaveTransaction::Pokedex pokedex, std::span<const SpanWrite> extra) {
    if (check.given.empty() && extra.empty()) {
        return std::nullopt;
    }
    const std::vector<RecordBytes> patched = patchedRecords(records, check);
    const std::vector<SpanWrite> written = pieces(found, patched, check);

    // Everything is read and checked, the Pokédex's too, before the first byte
    // (the file's length among it); then the records' pieces and the Pokédex go
    // in together.
    const SaveTransaction::Plan plan = SaveTransaction::prepare(file, found, written, extra, pokedex);

    const HeldSignals held;
    try {
        plan.write(file);
    } catch (const ArchiveError& error) {
        // A file that refuses the pieces before the first byte may name no path.
        const std::filesystem::path& path = error.path().empty() ? found.path : error.path();
        if (!error.mayHaveWritten()) {
            throw PatchWriteError(path, error.reason(), PatchWriteError::Outcome::NothingWritten,
                                  "nothing was written");
        }
        throw PatchWriteError(path, error.reason(), PatchWriteError::Outcome::PartlyWritten,
                              whatWasWritten(file, found, check, records, patched));
    }
    try {
        file.flush();
    } catch (const ArchiveError& error) {
        throw PatchWriteError(error.path(), error.reason(), PatchWriteError::Outcome::NotFlushed,
                              "every change was written, but the disk may not hold them all");
    }
    return plan.pokedex();
}

} // namespace PatchWriter

} // namespace fernwick
