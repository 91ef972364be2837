// Fuzz target for the reader of any NARC's members, which the Pokédex's area
// archive and encdata_ex go through: any bytes are read or refused, never read
// past; what is read builds into bytes that read back the same; and an archive
// of 4954 members gives its lists without reading past a member.
#include "data/files/ArchiveError.h"
#include "data/formats/NarcMembers.h"
#include "data/formats/PokedexArchive.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fernwick;
    const std::span<const std::uint8_t> bytes(data, size);
    NarcMembers read;
    try {
        read = NarcMembers::parse(bytes, "fuzz.narc", "it");
    } catch (const ArchiveError&) {
        return 0;
    }
    // Built again, the members and the name section read back as they were.
    if (NarcMembers::parse(read.build(), "fuzz.narc", "it") != read) {
        __builtin_trap();
    }
    try {
        const PokedexArchive archive = PokedexArchive::parse(bytes, "fuzz.narc", "it");
        (void)archive.holds(archive.lists());
    } catch (const ArchiveError&) {
    }
    return 0;
}
