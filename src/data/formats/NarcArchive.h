// The check of an encounter archive: a NARC container whose 183 members of 424
// bytes lie where the route table expects them. Our own reader: no library in
// the distribution reads this format.
#pragma once

#include "data/files/FileAccess.h"
#include "data/record/RecordGeometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace fernwick {

// One field of the container header or of a section's head.
struct NarcField {
    std::string_view name;
    std::size_t offset;
    std::size_t width;
};

// The container header, 16 bytes; numbers are little-endian.
namespace NarcHeader {
inline constexpr NarcField Magic{"magic", 0x0, 4};               // "NARC"
inline constexpr NarcField ByteOrder{"byte-order mark", 0x4, 2}; // bytes FE FF
inline constexpr NarcField Version{"version", 0x6, 2};           // 0x0100
inline constexpr NarcField FileSize{"file size", 0x8, 4};
inline constexpr NarcField HeaderSize{"header size", 0xC, 2};     // 0x10
inline constexpr NarcField SectionCount{"section count", 0xE, 2}; // 3
inline constexpr std::size_t Length = 0x10;
} // namespace NarcHeader

// Every section (BTAF, BTNF, GMIF) starts with its tag and its size, which
// counts these 8 bytes too. The BTAF goes on with its member count, 2 bytes
// nobody uses, then for each member a u32 start and a u32 end (exclusive),
// relative to the first byte of GMIF's data.
namespace NarcSection {
inline constexpr NarcField Tag{"tag", 0x0, 4};
inline constexpr NarcField Size{"size", 0x4, 4};
inline constexpr NarcField MemberCount{"member count", 0x8, 2};
inline constexpr std::size_t HeadLength = 8;
inline constexpr std::size_t AllocationHeadLength = 12;
inline constexpr std::size_t AllocationEntryLength = 8;
} // namespace NarcSection

class NarcArchive {
public:
    static constexpr std::uint32_t MemberCount = DiamondPearlPlatinumGeometry.recordCount;
    static constexpr std::uint32_t MemberLength = DiamondPearlPlatinumGeometry.recordLength;
    // Member i starts at FirstMember + MemberLength * i from the archive's first byte.
    static constexpr std::uint64_t FirstMember = DiamondPearlPlatinumGeometry.firstRecord;

    // Whether a file's first bytes carry the NARC magic.
    [[nodiscard]] static bool recognises(std::span<const std::uint8_t> firstBytes);

    // Checks the archive that fills the `length` bytes from `start` in the file:
    // its header, its three sections, and 183 members of 424 bytes, member i at
    // byte 1516 + 424 * i. Reads the header, the BTAF and the BTNF's head with one
    // read (1500 bytes), and the GMIF's head with another.
    // Throws ArchiveError(path, subject + " is not an encounter archive of Diamond,
    // Pearl or Platinum: " + what is wrong + "."), where subject is "it" for an archive file
    // of its own, or names the archive inside a ROM.
    [[nodiscard]] static NarcArchive check(OpenFile& file, const std::filesystem::path& path,
                                           std::uint64_t start, std::uint64_t length,
                                           std::string_view subject = "it");

    // The length of the signature: the container header and the whole BTAF.
    static constexpr std::size_t SignatureLength =
        NarcHeader::Length + NarcSection::AllocationHeadLength + NarcSection::AllocationEntryLength * MemberCount;

    // The container header and the whole BTAF, as read and checked.
    [[nodiscard]] const std::vector<std::uint8_t>& signature() const& noexcept { return signature_; }
    [[nodiscard]] std::vector<std::uint8_t> signature() && noexcept { return std::move(signature_); }

private:
    explicit NarcArchive(std::vector<std::uint8_t> signature);

    std::vector<std::uint8_t> signature_;
};

} // namespace fernwick
