// What a file the user opens turned out to be (a bare encounter archive, or a
// DS ROM holding one), and the one-transaction access to its 424-byte records.
#pragma once

#include "data/FileAccess.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

inline constexpr std::size_t RecordLength = 424;
using RecordBytes = std::array<std::uint8_t, RecordLength>;

struct EncounterFile {
    enum class Kind { Archive, Rom };

    std::filesystem::path path;
    Kind kind = Kind::Archive;
    std::string gameCode;           // "ADAE" for a ROM; empty for a bare archive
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
    // inside the file and hold the encounter archive of its game; then the
    // archive itself (183 members of 424 bytes, member i at byte 1516 + 424 * i).
    // Throws ArchiveError(path, reason), for instance:
    //  "it is a ROM of game CPUE; Fernwick edits the encounters of Diamond (ADA…) and Pearl
    //  (APA…)." "it is not an encounter archive of Diamond or Pearl: it holds 12 members, not 183."
    //  "it is neither an encounter archive (NARC) nor a DS ROM." "it is empty (0 bytes)."
    //  "it is a DS ROM, but <what is wrong>."
    [[nodiscard]] static EncounterFile identify(OpenFile& file, const std::filesystem::path& path);

    // The name of the game the file was recognised as ("Diamond", "Pearl");
    // empty for a bare archive, whose bytes do not say which game it is of.
    [[nodiscard]] std::string_view gameName() const;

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
