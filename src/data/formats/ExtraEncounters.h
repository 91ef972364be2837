// encdata_ex.narc, the wild encounters that no 424-byte record holds: the
// Feebas of Mt. Coronet B1F, the honey trees, the Trophy Garden's daily species
// and the Great Marsh's binocular species. Read from a ROM's arc/encdata_ex.narc
// or a bare encdata_ex.narc, its shape checked from its own bytes, and written
// back as exactly the bytes of the values a user changed.
#pragma once

#include "data/files/FileAccess.h"
#include "data/formats/EncounterFile.h"
#include "data/game/GameTable.h"
#include "data/game/PokedexAreas.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace fernwick {

// The values of encdata_ex of one game, every species a u32 in the file.
struct ExtraEncounters {
    using Species = std::uint32_t;

    Species feebas = 0; // member 0: the species of Mt. Coronet B1F's Feebas tiles
    // The honey trees of the game: Diamond's members 2-4, Pearl's 5-7; Platinum
    // reads 2-4 and keeps 5-7 the same, so a Platinum save writes both.
    std::array<Species, 6> honeyCommon{};
    std::array<Species, 6> honeyUncommon{};
    std::array<Species, 6> honeyRare{};
    std::array<Species, 16> trophyGarden{}; // member 8, after the National Dex
    std::array<Species, 32> marshBefore{};  // member 10, before the National Dex
    std::array<Species, 32> marshAfter{};   // member 9, after it

    // Read only, kept byte for byte: member 1 (a u32 count of map dimensions,
    // the dimensions as u32, then u16 tile numbers) and member 11 (36 pairs of
    // u16 x and y). A value whose bytes here differ from the file's is refused.
    std::vector<std::uint8_t> feebasTiles;
    std::vector<std::uint8_t> binocularCoordinates;

    struct FeebasTiles {
        std::vector<std::uint32_t> mapDimensions;
        std::vector<std::uint16_t> tiles;
    };
    struct Coordinate {
        std::uint16_t x = 0;
        std::uint16_t y = 0;
        friend bool operator==(const Coordinate&, const Coordinate&) = default;
    };
    // Member 1 and member 11 decoded (their shape was checked when read).
    [[nodiscard]] FeebasTiles tiles() const;
    [[nodiscard]] std::vector<Coordinate> binocularCoords() const;

    // What the Pokédex shows of these: Feebas, the common and uncommon honey
    // trees, the Trophy Garden, the Great Marsh before and after.
    [[nodiscard]] PokedexAreas::ExtraSpecies pokedexSpecies() const;

    friend bool operator==(const ExtraEncounters&, const ExtraEncounters&) = default;
};

// encdata_ex as it lies in one opened file, read and checked.
class ExtraEncountersFile {
public:
    static constexpr std::string_view RomPath = "arc/encdata_ex.narc";
    static constexpr std::string_view FileName = "encdata_ex.narc";
    static constexpr std::size_t MemberCount = 12;

    // One write the caller keeps until it is written.
    struct Piece {
        std::uint64_t offset = 0; // in the file
        std::vector<std::uint8_t> bytes;
        friend bool operator==(const Piece&, const Piece&) = default;
    };
    [[nodiscard]] static std::vector<SpanWrite> spans(std::span<const Piece> pieces);

    // Whether a bare file's name is encdata_ex.narc, in any case.
    [[nodiscard]] static bool isFileName(std::string_view fileName);

    // The archive's bytes, lying at byte `start` of the file at `path`: a NARC of
    // 12 members of the sizes the game's layout gives (members 0: 4 bytes;
    // 1: a whole list of tiles; 2-7: 24; 8: 64; 9 and 10: 128; 11: 144).
    // Throws ArchiveError(path, subject + " is not the extra encounters' file of
    // <game>: " + what is wrong + ".").
    [[nodiscard]] static ExtraEncountersFile parse(std::span<const std::uint8_t> bytes, std::uint64_t start,
                                                   DsGame game, const std::filesystem::path& path,
                                                   std::string_view subject);

    // The encdata_ex of a ROM identified as `found`; none when the ROM holds no
    // arc/encdata_ex.narc or `found` is a bare encounter archive. Throws
    // ArchiveError for one whose shape is wrong.
    [[nodiscard]] static std::optional<ExtraEncountersFile> find(OpenFile& file, const EncounterFile& found);

    // Reads an opened file by its bytes: a DS ROM of Diamond, Pearl or Platinum
    // (its game from its game code, the archive at arc/encdata_ex.narc), or a
    // bare NARC named encdata_ex.narc of the game `game` (the name says none).
    // Throws ArchiveError naming what the file is and why it is refused.
    [[nodiscard]] static ExtraEncountersFile read(OpenFile& file, const std::filesystem::path& path,
                                                  std::optional<DsGame> game);

    [[nodiscard]] const ExtraEncounters& values() const noexcept { return values_; }
    [[nodiscard]] DsGame game() const noexcept { return game_; }
    [[nodiscard]] const std::filesystem::path& path() const noexcept { return path_; }
    // Where the archive lies in the file.
    [[nodiscard]] std::uint64_t start() const noexcept { return start_; }
    [[nodiscard]] std::uint64_t length() const noexcept { return bytes_.size(); }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }

    // The bytes that turn the values `before` into `after`, each run of
    // differing bytes one piece at its offset in the file: fields the two
    // share are not written, so another writer's change to them stays. Throws
    // ArchiveError when `after` changes the read-only tiles or coordinates.
    [[nodiscard]] std::vector<Piece> changes(const ExtraEncounters& before, const ExtraEncounters& after) const;
    // The archive as it will be once `pending` (pieces at file offsets; those
    // outside the archive are left out) is written.
    [[nodiscard]] ExtraEncountersFile with(std::span<const SpanWrite> pending) const;
    // Whether every piece lies inside one member of species (0 and 2 to 10):
    // none touches the NARC's framing or the read-only members.
    [[nodiscard]] bool holds(std::span<const SpanWrite> pieces) const noexcept;

    // For a bare encdata_ex.narc: the pieces with one write, then a flush.
    static void write(OpenFile& file, std::span<const Piece> pieces);

    // The 12 members of a file of the game holding `values`, on the members
    // `base` (whose tiles and coordinates, and the other game's honey trees in
    // Diamond and Pearl, stay); for building files.
    [[nodiscard]] static std::vector<std::vector<std::uint8_t>> encode(
        const ExtraEncounters& values, DsGame game, std::vector<std::vector<std::uint8_t>> base);

private:
    ExtraEncountersFile() = default;

    std::filesystem::path path_;
    DsGame game_ = DsGame::Diamond;
    std::uint64_t start_ = 0;
    std::vector<std::uint8_t> bytes_;
    std::array<std::uint64_t, MemberCount> memberStart_{}; // in bytes_
    std::array<std::uint64_t, MemberCount> memberEnd_{};
    ExtraEncounters values_;
};

} // namespace fernwick
