// The species' base stats and types as a ROM's personal data file holds them
// (poketool/personal/personal.narc in Diamond, poketool/personal_pearl/
// personal.narc in Pearl, poketool/personal/pl_personal.narc in Platinum): a
// NARC whose member n is species n's record of 44 bytes, its six base stats
// (HP, Attack, Defense, Speed, Sp. Atk, Sp. Def) at bytes 0 to 5 and its two
// types at bytes 6 and 7. Platinum's file holds the forms' records after
// species 493. Only read, never written.
#pragma once

#include "data/files/ArchiveError.h"
#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

struct SpeciesStats {
    std::array<std::uint8_t, 6> base{};
    std::uint8_t primaryType = 0;
    std::uint8_t secondaryType = 0;

    [[nodiscard]] int total() const;
};

class PersonalData {
public:
    // The file holds no personal data (a bare archive, a ROM without the
    // file): the file is fine, the edit that needs the data cannot be made.
    class Missing : public ArchiveError {
    public:
        using ArchiveError::ArchiveError;
    };

    static constexpr std::size_t RecordLength = 44;
    static constexpr std::uint32_t SpeciesCount = 493;
    static constexpr std::string_view DiamondPath = "poketool/personal/personal.narc";
    static constexpr std::string_view PearlPath = "poketool/personal_pearl/personal.narc";
    static constexpr std::string_view PlatinumPath = "poketool/personal/pl_personal.narc";

    // The file a ROM of the game code reads ("ADAE": Diamond's).
    [[nodiscard]] static std::string_view pathFor(std::string_view gameCode);

    // The personal data of the ROM `found` describes, through `file`. Throws
    // Missing for a bare archive and a ROM without the file, and
    // ArchiveError(path, reason) for a file that is not a NARC of at least 494 members whose
    // members 1 to 493 are 44 bytes long.
    [[nodiscard]] static PersonalData read(OpenFile& file, const EncounterFile& found);
    // The same from the file's bytes.
    [[nodiscard]] static PersonalData parse(std::span<const std::uint8_t> bytes,
                                            const std::filesystem::path& path,
                                            std::string_view subject);

    // Species 1 to 493.
    [[nodiscard]] const SpeciesStats& of(std::uint32_t species) const;

private:
    std::vector<SpeciesStats> species_; // species_[n - 1] for species n
};

} // namespace fernwick
