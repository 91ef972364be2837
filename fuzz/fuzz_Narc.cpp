// Fuzz target for the encounter archive check and the Open of a bare archive:
// any bytes, as a file of their own and as an archive inside a larger file; no
// read outside the archive, and the same verdict wherever it lies.
#include "data/files/ArchiveError.h"
#include "data/formats/EncounterFile.h"
#include "data/formats/NarcArchive.h"
#include "fuzz/InsideFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace fernwick;

const std::filesystem::path Path = "fuzz.narc";
constexpr std::size_t SignatureLength = 16 + 12 + 8 * 183;

// The check's verdict on the `size` bytes from `start`, without its subject.
std::string verdict(OpenFile& file, std::uint64_t start, std::uint64_t size,
                    std::string_view subject) {
    try {
        (void)NarcArchive::check(file, Path, start, size, subject);
        return "accepted";
    } catch (const ArchiveError& error) {
        return error.reason().substr(subject.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InsideFile file(std::vector<std::uint8_t>(data, data + size));
    try {
        const NarcArchive archive = NarcArchive::check(file, Path, 0, size);
        // A checked archive holds its header, its BTAF and every member.
        if (archive.signature().size() != SignatureLength || size < 1516 + 424 * 183 ||
            !std::equal(archive.signature().begin(), archive.signature().end(), data)) {
            __builtin_trap();
        }
    } catch (const ArchiveError&) {
    }

    std::optional<EncounterFile> found;
    try {
        found = EncounterFile::identify(file, Path);
    } catch (const ArchiveError&) {
    }
    if (found) {
        try {
            for (std::int32_t route = 0; route < 183; ++route) {
                (void)found->readRecord(file, 1516 + 424 * route);
            }
        } catch (const ArchiveError&) {
            __builtin_trap(); // a record of an archive that identify accepted could not be read
        }
    }

    // The same bytes 7 bytes into a larger file get the same verdict: every
    // place is relative to the archive's start, every bound its end.
    std::vector<std::uint8_t> padded(7, 0xA5);
    padded.insert(padded.end(), data, data + size);
    padded.insert(padded.end(), 5, 0x5A);
    InsideFile inside(std::move(padded), 7, 7 + size); // reads stay inside the archive
    if (verdict(file, 0, size, "it") != verdict(inside, 7, size, "its archive")) {
        __builtin_trap();
    }
    return 0;
}
