/*
 * Turns the species archive inside a cartridge image into a table of base stats and types. The
 * reading step picks the archive's path by game code, follows the cartridge's name and allocation
 * tables to its bytes, and hands them to the parser, which needs no open file. The parser checks
 * the member count and each record's length before it takes a byte from it, so a table it returns
 * has an entry for every species from 1 up.
 */
#include "data/formats/PersonalData.h"

#include "data/files/ArchiveError.h"
#include "data/formats/NarcMembers.h"
#include "data/formats/NdsRom.h"

#include <numeric>
#include <optional>
#include <string>

namespace fernwick {

// The int starting value makes the sum an int: six stats of 255 give 1530.
int SpeciesStats::total() const {
    return std::accumulate(base.begin(), base.end(), 0);
}

// Only the first three characters decide; any code that matches neither prefix gets DiamondPath.
std::string_view PersonalData::pathFor(std::string_view gameCode) {
    return gameCode.starts_with("CPU")   ? PlatinumPath
           : gameCode.starts_with("APA") ? PearlPath
                                         : DiamondPath;
}

PersonalData PersonalData::read(OpenFile& file, const EncounterFile& found) {
    if (found.kind != EncounterFile::Kind::Rom) {
        throw Missing(found.path,
                      "it is a bare encounter archive, which holds no base stats or types; give "
                      "the game's ROM to keep types or strength");
    }
    const std::string_view path = pathFor(found.gameCode);
    const NdsRom rom = NdsRom::read(file, found.path);
    const std::optional<std::uint16_t> id = rom.findFile(file, path);
    if (!id) {
        throw Missing(found.path, "it holds no " + std::string(path) +
                                      ", where the game keeps its species' "
                                      "base stats and types");
    }
    // fileRange refuses an entry that ends before it starts or past the file, so the length below
    // cannot wrap and the buffer is no larger than the cartridge.
    const FileRange range = rom.fileRange(file, *id);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(range.length()));
    file.readAt(range.start, bytes);
    return parse(bytes, found.path, "its " + std::string(path));
}

PersonalData PersonalData::parse(std::span<const std::uint8_t> bytes,
                                 const std::filesystem::path& path, std::string_view subject) {
    const NarcMembers narc = NarcMembers::parse(bytes, path, subject);
    // Member 0 is the empty slot, so SpeciesCount members are one too few; members past the last
    // species are ignored.
    if (narc.members.size() <= SpeciesCount) {
        throw ArchiveError(path,
                           std::string(subject) + " holds " + std::to_string(narc.members.size()) +
                               " members, not one for each of the 493 species and the empty slot");
    }
    PersonalData data;
    for (std::uint32_t species = 1; species <= SpeciesCount; ++species) {
        const std::vector<std::uint8_t>& member = narc.members[species];
        if (member.size() != RecordLength) {
            throw ArchiveError(path, std::string(subject) + "'s member " + std::to_string(species) +
                                         " is " + std::to_string(member.size()) +
                                         " bytes long, not the 44 of a "
                                         "species' record");
        }
        SpeciesStats stats;
        std::copy(member.begin(), member.begin() + 6, stats.base.begin());
        stats.primaryType = member[6];
        stats.secondaryType = member[7];
        // Species 1 lands at index 0, which of() undoes.
        data.species_.push_back(stats);
    }
    return data;
}

// Species 0 wraps to 4294967295, so at() throws std::out_of_range for it as for a number past the
// last species.
const SpeciesStats& PersonalData::of(std::uint32_t species) const {
    return species_.at(species - 1);
}

} // namespace fernwick
