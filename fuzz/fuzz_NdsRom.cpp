// Fuzz target for the cartridge file system and the whole Open of a ROM: no
// read outside the file, and whatever is accepted holds every record. The
// header checksum of every input is made right first, so that the fuzzer gets
// past it to the FNT, the FAT and the archive inside.
#include "data/files/ArchiveError.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/NdsRom.h"
#include "fuzz/InsideFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace fernwick;

const std::filesystem::path Path = "fuzz.nds";

// What identify accepted must hold every record the route table names.
void requireEveryRecord(OpenFile& file, const EncounterFile& found) {
    if (found.archiveStart + found.archiveLength > found.fileLength) {
        __builtin_trap();
    }
    for (std::int32_t route = 0; route < 183; ++route) {
        const std::int32_t block = 1516 + 424 * route;
        const RecordBytes record = found.readRecord(file, block);
        if (found.writeRecord(file, block, record, record)) {
            __builtin_trap(); // an unchanged record writes nothing
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= NdsHeader::Length) {
        const std::uint16_t crc =
            NdsRom::crc16(std::span(bytes).first(NdsHeader::ChecksummedLength));
        bytes[NdsHeader::ChecksummedLength] = static_cast<std::uint8_t>(crc & 0xFF);
        bytes[NdsHeader::ChecksummedLength + 1] = static_cast<std::uint8_t>(crc >> 8);
    }
    InsideFile file(std::move(bytes));

    std::optional<EncounterFile> found;
    try {
        found = EncounterFile::identify(file, Path);
    } catch (const ArchiveError&) {
    }
    if (found) {
        try {
            requireEveryRecord(file, *found);
        } catch (const ArchiveError&) {
            __builtin_trap(); // a record of an archive that identify accepted could not be read
        }
    }

    // Lookups of other paths walk other parts of the FNT.
    try {
        const NdsRom rom = NdsRom::read(file, Path);
        constexpr std::array<std::string_view, 4> Names{"fielddata/encountdata/p_enc_data.narc",
                                                        "a", "a/b/c/d/e/f",
                                                        "fielddata/areadata/area_data.narc"};
        for (const std::string_view name : Names) {
            const std::optional<std::uint16_t> id = rom.findFile(file, name);
            if (id) {
                const FileRange range = rom.fileRange(file, *id);
                if (range.start > range.end || range.end > file.size()) {
                    __builtin_trap();
                }
            }
        }
    } catch (const ArchiveError&) {
    }
    return 0;
}
