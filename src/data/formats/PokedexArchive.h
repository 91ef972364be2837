// The Pokédex's area archive (zukan_enc_<game>.narc): a NARC of 4954 members,
// the first four the areas' places on the map, then one list of area numbers
// per category and species (member 4 + 495 * category + species).
#pragma once

#include "data/formats/NarcMembers.h"
#include "data/game/PokedexAreas.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

class PokedexArchive {
public:
    static constexpr std::size_t MemberCount = 4954;
    static constexpr std::size_t KeptMembers = 4; // the map's places, never rebuilt
    static_assert(MemberCount == KeptMembers + PokedexAreas::ListCount);

    // Reads the archive's bytes; throws ArchiveError(path, subject + " is not a
    // NARC archive: ...") or (path, subject + " holds N members, not 4954.").
    [[nodiscard]] static PokedexArchive parse(std::span<const std::uint8_t> bytes,
                                              const std::filesystem::path& path,
                                              std::string_view subject);
    // An archive with the given first four members and the lists.
    [[nodiscard]] static PokedexArchive make(const std::vector<std::vector<std::uint8_t>>& kept,
                                             const PokedexAreas::AreaLists& lists);

    // Every list as its member stores it (up to its 0).
    [[nodiscard]] PokedexAreas::AreaLists lists() const;
    // Whether every list member holds exactly what encode(lists) gives.
    [[nodiscard]] bool holds(const PokedexAreas::AreaLists& lists) const;
    // Replaces every list member by the encoded list; members 0 to 3 stay.
    void setLists(const PokedexAreas::AreaLists& lists);

    [[nodiscard]] const NarcMembers& narc() const noexcept { return narc_; }
    [[nodiscard]] std::vector<std::uint8_t> build() const { return narc_.build(); }

private:
    explicit PokedexArchive(NarcMembers narc) : narc_(std::move(narc)) {}
    NarcMembers narc_;
};

} // namespace fernwick
