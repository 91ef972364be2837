// A save of encounter records, of encdata_ex's extra encounters, and the
// Pokédex rebuild that follows from both,
// as one transaction on the one opened file: everything is read and checked,
// and the new Pokédex archive built and given its place, before any byte is
// written; then the record bytes, the Pokédex's new bytes in place or the FAT
// entry and header that name it at the end of the ROM go in with one
// OpenFile::writeTogether, which a kill leaves whole or not begun, and one flush.
// A moving rebuild first puts the new archive past the end of everything the ROM
// holds, where nothing reads it, and flushes it.
#pragma once

#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/NdsRom.h"
#include "data/formats/PokedexRebuild.h"

#include <optional>
#include <span>
#include <vector>

namespace fernwick {

namespace SaveTransaction {

// The Pokédex's part of a save could not be planned (its archive cannot be
// read, or the rebuilt one has no room): nothing was written. The reason is the
// rebuild's; the caller says how to save the records alone.
class PokedexNotRebuilt : public ArchiveError {
public:
    using ArchiveError::ArchiveError;
};

enum class Pokedex {
    Leave,   // the records alone, as the user asked
    Rebuild, // and a ROM's Pokédex as the records will be
};

// A save with everything read and checked and nothing written.
class Plan {
public:
    // Writes the plan into the file it was made for: a move's new archive past
    // the end, flushed, then every piece with one write (a single piece with
    // writeAt, which keeps it whole by itself). Not flushed: the caller flushes.
    // Throws ArchiveError; its mayHaveWritten() says whether a byte may have
    // reached the file (a move's bytes past the end count, though nothing reads
    // them).
    void write(OpenFile& file) const;

    // What the Pokédex's part found or is to do; none with Pokedex::Leave.
    [[nodiscard]] const std::optional<PokedexRebuild::Result>& pokedex() const noexcept { return pokedex_; }
    // Whether write writes a byte.
    [[nodiscard]] bool writes() const noexcept { return !records_.empty() || replacement_.has_value(); }
    // Whether the ROM's header or FAT or length change, so that the file must be
    // identified again before the next save.
    [[nodiscard]] bool rewritesPokedex() const noexcept { return replacement_.has_value(); }

private:
    friend Plan prepare(OpenFile&, const EncounterFile&, std::span<const SpanWrite>, std::span<const SpanWrite>,
                        Pokedex);

    std::vector<SpanWrite> records_; // the record pieces, then encdata_ex's
    std::optional<RomFileReplacement> replacement_;
    std::optional<PokedexRebuild::Result> pokedex_;
};

// Plans writing `records` (pieces inside the encounter archive that `found`
// describes, none overlapping another; their bytes must outlive the plan) into
// `file`, opened for writing and identified as `found`, and with
// Pokedex::Rebuild the Pokédex of a Diamond, Pearl or Platinum ROM as the records will be
// (PokedexRebuild::read with the pieces laid over the records). Reads, writes
// nothing. Throws ArchiveError when a piece lies outside the archive or the file
// is no longer as long as when it was identified, and PokedexNotRebuilt when the
// Pokédex cannot be read or its new archive has no room (NdsRom::planReplacement).
[[nodiscard]] Plan prepare(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> records,
                           Pokedex pokedex);
// The same with `extra`, pieces inside the ROM's arc/encdata_ex.narc
// (ExtraEncountersFile::changes), in the same write as the records; the
// Pokédex is rebuilt from the records and encdata_ex as both will be. Throws
// ArchiveError as well when an extra piece lies outside encdata_ex or the file
// holds none (a bare archive).
[[nodiscard]] Plan prepare(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> records,
                           std::span<const SpanWrite> extra, Pokedex pokedex);

// prepare, write and flush. Returns what the Pokédex's part did.
std::optional<PokedexRebuild::Result> commit(OpenFile& file, const EncounterFile& found,
                                             std::span<const SpanWrite> records, Pokedex pokedex);
std::optional<PokedexRebuild::Result> commit(OpenFile& file, const EncounterFile& found,
                                             std::span<const SpanWrite> records, std::span<const SpanWrite> extra,
                                             Pokedex pokedex);

} // namespace SaveTransaction

} // namespace fernwick
