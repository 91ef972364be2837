/*
 * Computes made-up species data from the species number alone, so a test can work out the expected
 * values without reading the archive. narc stores the results of baseStats and primaryType in one
 * member per species, and rom places a given archive at the path chosen by the game code.
 */
#include "tests/support/FixturePersonal.h"

#include "data/formats/NarcMembers.h"

#include <numeric>

namespace fernwick {

namespace FixturePersonal {

std::array<std::uint8_t, 6> baseStats(std::uint32_t species) {
    std::array<std::uint8_t, 6> stats{};
    for (std::uint32_t i = 0; i < stats.size(); ++i) {
        // Gives 20 to 150; species 1 starts with 57, 111 and 34. The squared term varies the gaps
        // between the stats from species to species.
        stats[i] =
            static_cast<std::uint8_t>(20 + (species * 37 + i * 53 + species * species * i) % 131);
    }
    return stats;
}

int baseStatTotal(std::uint32_t species) {
    const std::array<std::uint8_t, 6> stats = baseStats(species);
    // The int start value keeps the sum out of byte range limits: six stats can reach 900.
    return std::accumulate(stats.begin(), stats.end(), 0);
}

std::uint8_t primaryType(std::uint32_t species) {
    // 7 and 18 share no factor, so 18 consecutive species get 18 different types.
    return static_cast<std::uint8_t>((species * 7) % 18);
}

std::vector<std::uint8_t> narc(std::size_t memberCount, std::size_t recordLength) {
    NarcMembers members;
    for (std::uint32_t species = 0; species < memberCount; ++species) {
        std::vector<std::uint8_t> record(recordLength);
        for (std::size_t i = 0; i < record.size(); ++i) {
            record[i] = static_cast<std::uint8_t>(species * 11 + i * 5 + 1);
        }
        // Shorter records keep the filler throughout.
        if (record.size() >= 8) {
            const std::array<std::uint8_t, 6> stats = baseStats(species);
            std::copy(stats.begin(), stats.end(), record.begin());
            record[6] = primaryType(species);
            // Unlike the primary type, not a function of the species mod 18.
            record[7] = static_cast<std::uint8_t>((species / 18) % 18);
        }
        members.members.push_back(std::move(record));
    }
    return members.build();
}

FixtureRom rom(std::string_view gameCode, std::vector<std::uint8_t> diamond,
               std::vector<std::uint8_t> personal) {
    FixtureRom::PokedexFiles files;
    files.personal = std::move(personal);
    files.personalPath = gameCode.starts_with("CPU")   ? "poketool/personal/pl_personal.narc"
                         : gameCode.starts_with("APA") ? "poketool/personal_pearl/personal.narc"
                                                       : "poketool/personal/personal.narc";
    if (gameCode.starts_with("CPU")) {
        return FixtureRom::platinum(diamond, diamond, diamond, gameCode, std::move(files));
    }
    // Copied before diamond is moved from, since both archives need the content.
    const std::vector<std::uint8_t> pearl = diamond;
    return FixtureRom(gameCode, std::move(diamond), pearl, 0, std::move(files));
}

} // namespace FixturePersonal

} // namespace fernwick
