#include "bench/OpeningReads.h"

#include "bench/BareFileAccess.h"
#include "data/files/LittleEndian.h"

#include <array>

namespace fernwick {

namespace {

constexpr std::uint64_t NarcHeaderLength = 16;
constexpr std::uint64_t ChunkHeaderLength = 8; // its name, then its length with the header

// From the archive's first byte through GMIF's header: the NARC header, then
// FATB and FNTB, each as long as its header says.
std::uint64_t archiveHeaderLength(const BareFile& file, std::uint64_t archive) {
    std::uint64_t at = NarcHeaderLength;
    std::array<std::uint8_t, ChunkHeaderLength> chunk{};
    for (int i = 0; i < 2; ++i) {
        file.readAt(archive + at, chunk);
        at += LittleEndian::read32(chunk, 4);
    }
    return at + ChunkHeaderLength;
}

} // namespace

std::vector<ByteRange> openingReads(const std::filesystem::path& path, const LargeRomFiles::RomPlaces* rom) {
    const BareFile file(path, BareFile::Access::Read);
    std::vector<ByteRange> reads;
    std::uint64_t archive = 0;
    if (rom != nullptr) {
        reads.push_back({0, RomHeaderLength});
        reads.push_back({rom->nameTable, rom->nameTableLength});
        reads.push_back({rom->allocationEntry, 8});
        archive = rom->archive;
    }
    reads.push_back({archive, archiveHeaderLength(file, archive)});
    return reads;
}

} // namespace fernwick
