/*
 * Works out, without writing anything, which area lists a ROM's Pokédex should show once the
 * pending pieces are saved. Control leaves early for a bare archive or a ROM lacking either file,
 * so the later members of the state are filled in only when both files were found. The pending
 * pieces go over the records and encdata_ex before the lists are rebuilt, and the archive is then
 * compared with the result. It still carries its old lists when it is handed back; putting the new
 * ones in is left to the caller.
 */
#include "data/formats/PokedexRebuild.h"

#include "data/files/ArchiveError.h"
#include "data/formats/NarcArchive.h"
#include "data/game/RouteTable.h"

#include <algorithm>
#include <array>
#include <span>

namespace fernwick {

namespace PokedexRebuild {

namespace {

struct Game {
    std::string_view codeStart;
    std::string_view pokedex;
};
// The codes are matched as prefixes, so the fourth letter, the region, does not matter: "ADAE"
// starts with "ADA" and gets Diamond's path.
constexpr std::array<Game, 3> Games{{
    {"ADA", "application/zukanlist/zkn_data/zukan_enc_diamond.narc"},
    {"APA", "application/zukanlist/zkn_data/zukan_enc_pearl.narc"},
    {"CPU", "application/zukanlist/zkn_data/zukan_enc_platinum.narc"},
}};

std::vector<std::uint8_t> readFile(OpenFile& file, const FileRange& range) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(range.length()));
    file.readAt(range.start, bytes);
    return bytes;
}

// The records as the file holds them with the pieces of `pending` over them.
std::vector<RecordBytes> readRecords(OpenFile& file, const EncounterFile& found,
                                     std::span<const SpanWrite> pending) {
    std::vector<std::uint8_t> all(static_cast<std::size_t>(RecordLength) * RouteTable::RowCount);
    const std::uint64_t first = found.recordOffset(static_cast<std::int32_t>(NarcArchive::FirstMember));
    file.readAt(first, all);
    // Pieces for encdata_ex come in the same span, so each byte is tested by itself and those
    // outside the records are skipped. A byte at first + RecordLength + 3 lands in byte 3 of
    // records[1]. Where two pieces overlap, the later one wins.
    for (const SpanWrite& piece : pending) {
        for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
            const std::uint64_t at = piece.offset + i;
            // The lower bound must be tested first: the offsets are unsigned, so at - first would
            // wrap round for a byte before the records.
            if (at >= first && at - first < all.size()) {
                all[static_cast<std::size_t>(at - first)] = piece.bytes[i];
            }
        }
    }
    std::vector<RecordBytes> records(RouteTable::RowCount);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(i * RecordLength), RecordLength,
                    records[i].begin());
    }
    return records;
}

} // namespace

std::string_view archivePath(std::string_view gameCode) {
    for (const Game& game : Games) {
        if (gameCode.starts_with(game.codeStart)) {
            return game.pokedex;
        }
    }
    return {};
}

State read(OpenFile& file, const EncounterFile& found, std::span<const SpanWrite> pending) {
    State state;
    if (found.kind != EncounterFile::Kind::Rom) {
        state.outcome = Outcome::BareArchive;
        return state;
    }
    const std::string pokedexPath(archivePath(found.gameCode));
    const NdsRom rom = NdsRom::read(file, found.path);
    // An empty path names no file.
    const std::optional<std::uint16_t> pokedexId = rom.findFile(file, pokedexPath);
    if (!pokedexId) {
        state.outcome = Outcome::NoPokedex;
        state.missing = pokedexPath;
        return state;
    }
    std::optional<ExtraEncountersFile> extra = ExtraEncountersFile::find(file, found);
    if (!extra) {
        state.outcome = Outcome::NoPokedex;
        state.missing = std::string(ExtraEncountersFile::RomPath);
        return state;
    }
    state.fileId = *pokedexId;
    state.archive = PokedexArchive::parse(readFile(file, rom.fileRange(file, state.fileId)),
                                          found.path, "its " + pokedexPath);
    // The species come from encdata_ex as the save will leave it, matching the records below;
    // mixing old and new data would give lists that fit neither.
    state.extra = extra->with(pending);
    const std::vector<RecordBytes> records = readRecords(file, found, pending);
    state.rebuilt = PokedexAreas::rebuild(records, state.extra->values().pokedexSpecies());
    state.held = state.archive->lists();
    // This compares the stored members with the encoded lists, so the outcome rests on the
    // archive's bytes and not on the decoded lists in held.
    state.outcome = state.archive->holds(state.rebuilt) ? Outcome::Unchanged : Outcome::Updated;
    return state;
}

std::string message(const Result& result) {
    switch (result.outcome) {
    case Outcome::BareArchive:
        return "Pok\u00e9dex areas: a bare encounter archive holds no Pok\u00e9dex; nothing to "
               "rebuild.";
    case Outcome::NoPokedex:
        return "Pok\u00e9dex areas: this ROM holds no " + result.missing +
               "; nothing to rebuild.";
    case Outcome::Unchanged:
        return {};
    case Outcome::Updated:
        break;
    }
    const std::string changed = PokedexAreas::summary(result.changes);
    // The suffix appears only when the archive changed its place; a rewrite where it already lies,
    // or a result without a placement, adds nothing.
    return "Pok\u00e9dex areas updated: " +
           (changed.empty() ? std::string("the lists of species 0 changed") : changed) +
           (result.placement && result.placement->moved
                ? " (the Pok\u00e9dex archive moved to the end of the ROM)"
            : result.placement && result.placement->returned
                ? " (the Pok\u00e9dex archive went back to its own place in the ROM)"
                : "");
}

} // namespace PokedexRebuild

} // namespace fernwick
