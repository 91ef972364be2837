/*
 * Plans a save completely before carrying it out, so that a refused piece or a failed rebuild
 * leaves the file untouched. prepare checks the pieces, joins them into one list and, if asked,
 * has the Pokédex rebuilt from the data as those pieces will leave it. Plan::write then puts a
 * moved archive's bytes past the end first, and everything the ROM already refers to afterwards.
 * commit runs both steps and flushes; a caller that uses prepare and write directly has to flush
 * for itself.
 */
#include "data/formats/SaveTransaction.h"

#include "data/files/ArchiveError.h"

#include <string>

namespace fernwick {

namespace SaveTransaction {

namespace {

// Every piece lies inside the encounter archive, and the file is as long as
// when it was identified: every offset was checked against that length.
void requireInsideArchive(const OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> records) {
    if (file.size() != found.fileLength) {
        throw ArchiveError(found.path, "it is " + std::to_string(file.size()) + " bytes long now, not " +
                                           std::to_string(found.fileLength) +
                                           " as when it was opened; it was changed by another program");
    }
    const std::uint64_t end = found.archiveStart + found.archiveLength;
    for (const SpanWrite& piece : records) {
        // The order of the tests keeps the unsigned arithmetic from wrapping: end - piece.offset
        // is computed only once the offset is known not to exceed end, and offset plus size is
        // never added up. With an archive from byte 1000 up to 1500, a piece of 10 bytes at 1490
        // passes and one of 11 is refused. An empty piece at 1500 passes too.
        if (piece.offset < found.archiveStart || piece.offset > end || piece.bytes.size() > end - piece.offset) {
            throw ArchiveError(found.path, "a write of " + std::to_string(piece.bytes.size()) + " bytes at byte " +
                                               std::to_string(piece.offset) +
                                               " would leave the encounter archive, which lies from byte " +
                                               std::to_string(found.archiveStart) + " up to byte " +
                                               std::to_string(end));
        }
    }
}

// Every extra piece lies inside the ROM's encdata_ex.
void requireInsideExtra(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> extra) {
    // Returning before the lookup lets a bare archive, or a ROM without encdata_ex, still save its
    // records.
    if (extra.empty()) {
        return;
    }
    const std::optional<ExtraEncountersFile> held = ExtraEncountersFile::find(file, found);
    if (!held) {
        throw ArchiveError(found.path, "it holds no " + std::string(ExtraEncountersFile::RomPath) +
                                           " for the extra encounters to be written into");
    }
    if (!held->holds(extra)) {
        throw ArchiveError(found.path, "a write of the extra encounters would reach past the species of its " +
                                           std::string(ExtraEncountersFile::RomPath) + ", which lies from byte " +
                                           std::to_string(held->start()) + " up to byte " +
                                           std::to_string(held->start() + held->length()));
    }
}

} // namespace

Plan prepare(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> records, Pokedex pokedex) {
    return prepare(file, found, records, {}, pokedex);
}

Plan prepare(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> records,
             std::span<const SpanWrite> extra, Pokedex pokedex) {
    // Both checks stay outside the try below, so a bad piece is reported as a plain ArchiveError
    // and not as PokedexNotRebuilt, which tells the caller that saving the records alone may still
    // work.
    requireInsideArchive(file, found, records);
    requireInsideExtra(file, found, extra);
    Plan plan;
    plan.records_.assign(records.begin(), records.end());
    plan.records_.insert(plan.records_.end(), extra.begin(), extra.end());
    if (pokedex == Pokedex::Leave) {
        return plan;
    }
    try {
        // The joined list goes in whole; the rebuild picks out by offset which pieces touch the
        // records and which touch encdata_ex.
        PokedexRebuild::State state = PokedexRebuild::read(file, found, plan.records_);
        PokedexRebuild::Result result;
        result.outcome = state.outcome;
        result.missing = state.missing;
        // For the other outcomes no replacement is planned, yet the result is kept, so the caller
        // can still say why the Pokédex was left as it is.
        if (state.outcome == PokedexRebuild::Outcome::Updated) {
            result.changes = PokedexAreas::changes(state.held, state.rebuilt);
            // The state's archive still has the lists read from the ROM, so they must be replaced
            // before build, or the old archive would be written back.
            state.archive->setLists(state.rebuilt);
            const std::vector<std::uint8_t> bytes = state.archive->build();
            plan.replacement_ = NdsRom::read(file, found.path).planReplacement(file, state.fileId, bytes);
            result.placement = plan.replacement_->placement;
        }
        plan.pokedex_ = std::move(result);
    } catch (const ArchiveError& error) {
        throw PokedexNotRebuilt(error.path(), error.reason());
    }
    return plan;
}

void Plan::write(OpenFile& file) const {
    // The real file keeps every piece in one journal; one whose writeTogether
    // writes piece after piece (the base version) gets the Pokédex's first,
    // the large one, and the small record pieces at once after it.
    std::vector<SpanWrite> pieces;
    if (replacement_) {
        if (!replacement_->staged.empty()) {
            // Nothing reads past the end of what the ROM holds: until the FAT
            // entry names them, these bytes are no part of it.
            try {
                file.writeLengthening(replacement_->stagedAt, replacement_->staged);
                // This flush has to come before the pieces below are written: otherwise the FAT
                // entry could reach the disk ahead of the archive it names, and an interruption
                // would leave it pointing at incomplete data.
                file.flush();
            } catch (const ArchiveError& error) {
                // The error is thrown again with true because the file may already have grown,
                // even though the ROM's own contents are unchanged at this point.
                throw ArchiveError(error.path(),
                                   "the rebuilt Pok\u00e9dex archive could not be put after the end of the ROM: " +
                                       error.reason(),
                                   true);
            }
        }
        pieces = replacement_->spans();
    }
    pieces.insert(pieces.end(), records_.begin(), records_.end());
    // With no pieces neither branch runs and the file is left alone.
    if (pieces.size() == 1) {
        file.writeAt(pieces.front().offset, pieces.front().bytes);
    } else if (!pieces.empty()) {
        file.writeTogether(pieces);
    }
}

std::optional<PokedexRebuild::Result> commit(OpenFile& file, const EncounterFile& found,
                                             std::span<const SpanWrite> records, Pokedex pokedex) {
    return commit(file, found, records, {}, pokedex);
}

std::optional<PokedexRebuild::Result> commit(OpenFile& file, const EncounterFile& found,
                                             std::span<const SpanWrite> records, std::span<const SpanWrite> extra,
                                             Pokedex pokedex) {
    const Plan plan = prepare(file, found, records, extra, pokedex);
    // An empty plan, such as no records and an unchanged Pokédex, skips the flush as well as the
    // write.
    if (plan.writes()) {
        // The call stands outside the try so that its errors keep their own mayHaveWritten; only a
        // failed flush is marked here as having possibly written.
        plan.write(file);
        try {
            file.flush();
        } catch (const ArchiveError& error) {
            // The bytes were written; the disk may not hold them all.
            throw ArchiveError(error.path(), error.reason(), true);
        }
    }
    // The result is returned even if nothing was written, and it is empty only for Pokedex::Leave.
    return plan.pokedex();
}

} // namespace SaveTransaction

} // namespace fernwick
