// Fuzz target for giving a file of a cartridge new bytes (NdsRom::replaceFile)
// on hostile headers and FATs. An input is a file id (u16), a length (u16) and
// the image, whose header checksum is made right first. No read or write
// outside the image; a refusal that says nothing was written left every byte
// as it was; a replacement that succeeded wrote no byte of another file nor of
// its FAT entry, changed the header in its used ROM size and checksum at most,
// holds the new bytes where the FAT now says, and leaves an image that opens
// again with a FAT whose check passes.
#include "data/files/ArchiveError.h"
#include "data/formats/NdsRom.h"
#include "fuzz/InsideFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace fernwick;

const std::filesystem::path Path = "fuzz.nds";
constexpr std::size_t PrefixLength = 4;

bool sameBytes(const std::vector<std::uint8_t>& one, const std::vector<std::uint8_t>& other, std::uint64_t start,
               std::uint64_t end) {
    return std::equal(one.begin() + static_cast<std::ptrdiff_t>(start), one.begin() + static_cast<std::ptrdiff_t>(end),
                      other.begin() + static_cast<std::ptrdiff_t>(start));
}

// Every file but fileId lies where it lay and holds its bytes; the header is as
// it was but for the used ROM size and the checksum.
void requireOthersKept(const NdsFileTable& table, const NdsHeader& header, const std::vector<std::uint8_t>& before,
                       const std::vector<std::uint8_t>& after, std::uint16_t fileId) {
    for (std::size_t id = 0; id < table.fileCount(); ++id) {
        if (id == fileId) {
            continue;
        }
        const FileRange& range = table.file(static_cast<std::uint16_t>(id));
        const std::uint64_t entry = header.fatOffset + std::uint64_t{NdsRom::FatEntryLength} * id;
        if (!sameBytes(before, after, entry, entry + NdsRom::FatEntryLength) ||
            !sameBytes(before, after, range.start, range.end)) {
            __builtin_trap();
        }
    }
    if (!sameBytes(before, after, 0, NdsHeaderLayout::UsedRomSize.offset) ||
        !sameBytes(before, after, NdsHeaderLayout::UsedRomSize.offset + 4, NdsHeader::ChecksummedLength)) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < PrefixLength + NdsHeader::Length) {
        return 0;
    }
    const auto fileId = static_cast<std::uint16_t>(data[0] | data[1] << 8);
    const std::size_t length = static_cast<std::size_t>(data[2] | data[3] << 8);
    std::vector<std::uint8_t> image(data + PrefixLength, data + size);
    const std::uint16_t crc = NdsRom::crc16(std::span(image).first(NdsHeader::ChecksummedLength));
    image[NdsHeader::ChecksummedLength] = static_cast<std::uint8_t>(crc & 0xFF);
    image[NdsHeader::ChecksummedLength + 1] = static_cast<std::uint8_t>(crc >> 8);
    const std::vector<std::uint8_t> before = image;
    InsideFile file(std::move(image));

    std::optional<NdsRom> rom;
    std::optional<NdsFileTable> table;
    try {
        rom = NdsRom::read(file, Path);
        table = rom->fileTable(file);
    } catch (const ArchiveError&) {
    }
    if (!rom) {
        return 0;
    }
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    std::optional<FilePlacement> placement;
    try {
        placement = rom->replaceFile(file, fileId, bytes);
    } catch (const ArchiveError& error) {
        if (!error.mayHaveWritten() && file.bytes() != before) {
            __builtin_trap(); // said nothing was written, and wrote
        }
        return 0;
    }
    // Only a FAT that passes its check gives a file new bytes.
    if (!table) {
        __builtin_trap();
    }
    const std::vector<std::uint8_t>& after = file.bytes();
    if (after.size() < before.size() || placement->range.length() != bytes.size() ||
        !std::equal(bytes.begin(), bytes.end(), after.begin() + static_cast<std::ptrdiff_t>(placement->range.start))) {
        __builtin_trap();
    }
    requireOthersKept(*table, rom->header(), before, after, fileId);
    try {
        const NdsRom again = NdsRom::read(file, Path);
        // The used ROM size covers the new bytes wherever it covered the old.
        const bool covered = rom->header().usedRomSize >= table->file(fileId).end;
        if (again.fileRange(file, fileId) != placement->range ||
            (covered && again.header().usedRomSize < placement->range.end)) {
            __builtin_trap();
        }
        (void)again.fileTable(file);
    } catch (const ArchiveError&) {
        __builtin_trap(); // the image no longer opens, or its FAT no longer passes
    }
    return 0;
}
