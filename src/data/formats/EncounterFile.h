// What a file the user opens turned out to be (a bare encounter archive, or a
// DS ROM holding one), and the one-transaction access to its 424-byte records.
#pragma once

#include "data/files/FileAccess.h"
#include "data/game/GameTable.h"
#include "data/record/RecordBytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

struct EncounterFile {
    enum class Kind { Archive, Rom };

    std::filesystem::path path;
    Kind kind = Kind::Archive;
    std::string gameCode;           // "ADAE" for a ROM; empty for a bare archive
    // The game whose archive it is: a ROM's from its game code; a bare archive's
    // from its file name where the name says one (d_enc_data.narc,
    // p_enc_data.narc, pl_enc_data.narc, in any case), else the game the caller
    // gave identify; none when neither says.
    std::optional<DsGame> game;
    std::uint64_t archiveStart = 0; // where the NARC starts in the file (0 for a bare archive)
    std::uint64_t archiveLength = 0;
    std::uint64_t fileLength = 0;
    // The header bytes that were checked, to tell a replaced file: for a bare
    // archive its NARC header and BTAF; for a ROM the cartridge header (bytes
    // 0x000 to 0x15F) followed by its archive's NARC header and BTAF.
    std::vector<std::uint8_t> signature;

    friend bool operator==(const EncounterFile&, const EncounterFile&) = default;

    // Reads and checks the file through `file` (a few KiB), by its bytes and not
    // its name: a NARC (magic "NARC"), or a DS ROM whose header, FNT and FAT lie
    // inside the file and hold the encounter archive of its game (GameTable: a
    // Platinum ROM is read in pl_enc_data.narc and never in the Diamond and Pearl
    // archives it also carries); then the archive itself (183 members of 424
    // bytes, member i at byte 1516 + 424 * i). archiveGame is the game of a bare
    // archive whose name says none, when the caller knows it.
    // Throws ArchiveError(path, reason), for instance:
    //  "it is a ROM of game IPKE; Fernwick edits the encounters of Diamond (ADA…), Pearl
    //  (APA…) and Platinum (CPU…)."
    //  "it is not an encounter archive of Diamond, Pearl or Platinum: it holds 12 members, not 183."
    //  "it is neither an encounter archive (NARC) nor a DS ROM." "it is empty (0 bytes)."
    //  "it is a DS ROM, but <what is wrong>."
    [[nodiscard]] static EncounterFile identify(OpenFile& file, const std::filesystem::path& path,
                                                std::optional<DsGame> archiveGame = std::nullopt);

    // The game's name as the window shows it ("Platinum") and as the JSON writes
    // it ("platinum"); empty while the game is not known.
    [[nodiscard]] std::string_view gameName() const;
    [[nodiscard]] std::string_view gameJsonName() const;

    // The absolute offset in the file of the record whose block starts at
    // blockOffset in the archive; throws ArchiveError unless the whole 424-byte
    // record lies inside the archive's range.
    [[nodiscard]] std::uint64_t recordOffset(std::int32_t blockOffset) const;

    // One read of the whole record. Throws ArchiveError as recordOffset does, and
    // when `file` is no longer as long as the file that was identified.
    [[nodiscard]] RecordBytes readRecord(OpenFile& file, std::int32_t blockOffset) const;

    // One write of the bytes from the first to the last that differ between
    // before and after; nothing when they are equal. Returns whether it wrote.
    // Never leaves the archive's range and never flushes; throws as readRecord
    // does, before writing anything.
    bool writeRecord(OpenFile& file, std::int32_t blockOffset, const RecordBytes& before,
                     const RecordBytes& after) const;
};

} // namespace fernwick
