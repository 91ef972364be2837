// The file system of a DS cartridge image: its header, and the name table (FNT)
// and allocation table (FAT) that lead from a path to a file's bytes. Our own
// reader: no library in the distribution reads this format.
#pragma once

#include "data/FileAccess.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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
inline constexpr NdsHeaderField FntOffset{"FNT offset", 0x040, 4};
inline constexpr NdsHeaderField FntSize{"FNT size", 0x044, 4};
inline constexpr NdsHeaderField FatOffset{"FAT offset", 0x048, 4};
inline constexpr NdsHeaderField FatSize{"FAT size", 0x04C, 4};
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

// The bytes [start, end) of one file of the cartridge, as absolute offsets.
struct FileRange {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    [[nodiscard]] std::uint64_t length() const noexcept { return end - start; }
    friend bool operator==(const FileRange&, const FileRange&) = default;
};

class NdsRom {
public:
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
    [[nodiscard]] FileRange fileRange(OpenFile& file, std::uint16_t fileId) const;

    static constexpr std::uint32_t FatEntryLength = 8;

private:
    NdsRom(std::filesystem::path path, std::uint64_t fileLength, NdsHeader header);

    std::filesystem::path path_;
    std::uint64_t fileLength_;
    NdsHeader header_;
};

} // namespace fernwick
