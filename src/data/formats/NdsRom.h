// The file system of a DS cartridge image: its header, and the name table (FNT)
// and allocation table (FAT) that lead from a path to a file's bytes. Our own
// reader: no library in the distribution reads this format.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/NdsFileTable.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

// One field of the cartridge header.
struct NdsHeaderField {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
};

// The fields Fernwick reads, in header order; numbers are little-endian.
namespace NdsHeaderLayout {
inline constexpr NdsHeaderField GameCode{"game code", 0x00C, 4}; // four ASCII characters
// The cartridge holds 128 KiB << this many bytes.
inline constexpr NdsHeaderField DeviceCapacity{"device capacity", 0x014, 1};
inline constexpr NdsHeaderField Arm9Offset{"ARM9 offset", 0x020, 4};
inline constexpr NdsHeaderField Arm9Size{"ARM9 size", 0x02C, 4};
inline constexpr NdsHeaderField Arm7Offset{"ARM7 offset", 0x030, 4};
inline constexpr NdsHeaderField Arm7Size{"ARM7 size", 0x03C, 4};
inline constexpr NdsHeaderField FntOffset{"FNT offset", 0x040, 4};
inline constexpr NdsHeaderField FntSize{"FNT size", 0x044, 4};
inline constexpr NdsHeaderField FatOffset{"FAT offset", 0x048, 4};
inline constexpr NdsHeaderField FatSize{"FAT size", 0x04C, 4};
inline constexpr NdsHeaderField Arm9OverlayOffset{"ARM9 overlay table offset", 0x050, 4};
inline constexpr NdsHeaderField Arm9OverlaySize{"ARM9 overlay table size", 0x054, 4};
inline constexpr NdsHeaderField Arm7OverlayOffset{"ARM7 overlay table offset", 0x058, 4};
inline constexpr NdsHeaderField Arm7OverlaySize{"ARM7 overlay table size", 0x05C, 4};
inline constexpr NdsHeaderField BannerOffset{"icon and title offset", 0x068, 4};
// The bytes the cartridge's contents take, from byte 0 to the end of the last.
inline constexpr NdsHeaderField UsedRomSize{"used ROM size", 0x080, 4};
inline constexpr NdsHeaderField LogoChecksum{"logo checksum", 0x15C, 2};
// CRC-16 of bytes 0x000 to 0x15D.
inline constexpr NdsHeaderField HeaderChecksum{"header checksum", 0x15E, 2};
} // namespace NdsHeaderLayout

struct NdsHeader {
    // The bytes read and checked: everything up to and with the header checksum.
    static constexpr std::size_t Length = 0x160;
    // The bytes the header checksum covers.
    static constexpr std::size_t ChecksummedLength = 0x15E;
    // Every cartridge carries the same logo, whose checksum is this.
    static constexpr std::uint16_t LogoChecksumValue = 0xCF56;

    std::string gameCode; // the four bytes as stored
    std::uint8_t deviceCapacity = 0;
    std::uint32_t usedRomSize = 0;
    std::uint32_t fntOffset = 0;
    std::uint32_t fntSize = 0;
    std::uint32_t fatOffset = 0;
    std::uint32_t fatSize = 0;
    std::uint16_t logoChecksum = 0;
    std::uint16_t headerChecksum = 0;

    // Decodes the fields of NdsHeaderLayout; `bytes` holds at least Length bytes.
    [[nodiscard]] static NdsHeader decode(std::span<const std::uint8_t> bytes);
    friend bool operator==(const NdsHeader&, const NdsHeader&) = default;
};

// Where replaceFile put a file's new bytes, and whether it had to move them
// to the end or could bring them back into the room they had before a move.
struct FilePlacement {
    FileRange range;
    bool moved = false;
    bool returned = false;
    friend bool operator==(const FilePlacement&, const FilePlacement&) = default;
};

// A file's new bytes and what names them, with every check made and nothing
// written yet. A move first puts `staged` at `stagedAt`, past everything the
// cartridge holds, where nothing reads it; then `pieces` (the FAT entry and the
// header for a move; in place, the runs of bytes that differ from what the file
// holds: of the file's bytes and room, its FAT entry and the header) go into
// the file with one OpenFile::writeTogether. In place, pieces may be none.
struct RomFileReplacement {
    struct Piece {
        std::uint64_t offset = 0;
        std::vector<std::uint8_t> bytes;
    };
    FilePlacement placement;
    std::uint64_t stagedAt = 0;
    std::vector<std::uint8_t> staged; // empty unless the file moves
    std::vector<Piece> pieces;

    // The pieces as one writeTogether takes them; they point into this.
    [[nodiscard]] std::vector<SpanWrite> spans() const;
};

class NdsRom {
public:
    // Files moved to the end of the cartridge start on this boundary.
    static constexpr std::uint64_t FileAlignment = 512;

    // CRC-16/MODBUS (polynomial 0xA001 reflected, initial value 0xFFFF, no final
    // xor), the header checksum.
    [[nodiscard]] static std::uint16_t crc16(std::span<const std::uint8_t> bytes);

    // Whether a file's first bytes are a cartridge header: its checksum matches
    // its bytes, or, when it does not, the logo's checksum is the one every
    // cartridge has (a cartridge whose header was damaged).
    [[nodiscard]] static bool recognises(std::span<const std::uint8_t> firstBytes);

    // Checks the header read from the start of a file of fileLength bytes: its
    // checksum, and an FNT and a FAT that lie inside the file. Throws
    // ArchiveError(path, "it is a DS ROM, but <what is wrong>.").
    [[nodiscard]] static NdsRom fromHeader(std::filesystem::path path, std::uint64_t fileLength,
                                           std::span<const std::uint8_t> firstBytes);
    // Reads the header from the file and checks it as fromHeader does.
    [[nodiscard]] static NdsRom read(OpenFile& file, const std::filesystem::path& path);

    [[nodiscard]] const NdsHeader& header() const noexcept { return header_; }
    [[nodiscard]] std::uint32_t fatEntryCount() const noexcept {
        return header_.fatSize / FatEntryLength;
    }

    // The file id the FNT gives a path such as "fielddata/encountdata/d_enc_data.narc",
    // or no value when the cartridge holds no such file. Reads only the FNT's
    // entries on the way, and refuses a malformed FNT (tables outside it, names
    // past its end, directory ids out of range, loops, a file id past the FAT).
    [[nodiscard]] std::optional<std::uint16_t> findFile(OpenFile& file,
                                                        std::string_view name) const;

    // Where a file lies, from its FAT entry; refuses an entry that ends before
    // it starts, ends past the file, or overlaps the header, the FNT or the FAT.
    // Reads the one entry.
    [[nodiscard]] FileRange fileRange(OpenFile& file, std::uint16_t fileId) const;

    // The whole FAT, read and checked once (NdsFileTable::read): no two files
    // and no file and header region share a byte. A refusal names the files by
    // their ids and their paths in the FNT.
    [[nodiscard]] NdsFileTable fileTable(OpenFile& file) const;

    // The path the FNT gives file fileId ("poketool/personal.narc"), found by a
    // walk of the whole FNT; no value when the FNT names it nowhere or cannot be
    // walked. For the reasons of refusals.
    [[nodiscard]] std::optional<std::string> pathOf(OpenFile& file, std::uint16_t fileId) const;

    // The bytes file fileId may take where it lies (NdsFileTable::roomOf), after
    // the FAT's check.
    [[nodiscard]] std::uint64_t roomOf(OpenFile& file, std::uint16_t fileId) const;
    // The cartridge's capacity, 128 KiB << header byte 0x14.
    [[nodiscard]] std::uint64_t capacity() const noexcept;

    // Plans giving file fileId the bytes `bytes`, reading the header and the FAT
    // and writing nothing. A file that a move put past the file after it by id
    // goes back into the room it had there (NdsFileTable::homeOf) when they fit
    // it, with 0xFF over the rest of that room, and when nothing but that move
    // lies past everything else, the used ROM size goes back to the end of
    // everything else. Otherwise, where they fit its room they go over the old
    // bytes, with 0xFF over the old bytes past their end. Either way only the
    // bytes that differ from what the file holds are written.
    // Otherwise they go after the end of everything the cartridge holds, on a
    // 512-byte boundary with 0xFF before them, and the FAT entry and the
    // header's used ROM size and checksum name them. Refuses, with ArchiveError, a header that
    // changed since this was read, a FAT that fileTable refuses, and a move that
    // would end past the capacity (naming the room needed and the room there is)
    // or past what a FAT entry can reach.
    [[nodiscard]] RomFileReplacement planReplacement(OpenFile& file, std::uint16_t fileId,
                                                  std::span<const std::uint8_t> bytes) const;

    // Gives file fileId the bytes `bytes` as planReplacement plans it: a move's
    // staged bytes written (lengthening the file where needed) and flushed, then
    // the pieces with one writeTogether and a flush, so that a kill leaves the
    // old file or the new one. Throws ArchiveError; its mayHaveWritten() says
    // whether a byte may have reached the file.
    FilePlacement replaceFile(OpenFile& file, std::uint16_t fileId,
                              std::span<const std::uint8_t> bytes) const;

    static constexpr std::uint32_t FatEntryLength = NdsFileTable::FatEntryLength;

private:
    NdsRom(std::filesystem::path path, std::uint64_t fileLength, NdsHeader header);

    std::filesystem::path path_;
    std::uint64_t fileLength_;
    NdsHeader header_;
};

} // namespace fernwick
