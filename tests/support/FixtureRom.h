// Builds small DS ROM images around the fixture's encounter archives: a 0x4000-byte
// header area with a game code and a correct header checksum, a FAT whose first ids
// are overlays, an FNT with the game's directory names, the encounter archives (two
// in a Diamond or Pearl image, three in a Platinum one) and other files.
#pragma once

#include "tests/support/FixtureArchive.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fernwick {

// The Pokédex's area archive and encdata_ex, put in
// application/zukanlist/zkn_data and arc when their bytes are given. The
// Pokédex archive's name follows pokedexName ("zukan_enc_diamond.narc").
// The file after the Pokédex archive starts roomAfterPokedex bytes after
// its end (with 0xFF between), or on the next 512-byte boundary when no
// room is asked for; noRoomAfterPokedex puts it right behind.
// The personal data file (the species' base stats and types), when its bytes
// are given, lies at personalPath, a file of a directory of poketool.
struct FixturePokedexFiles {
    std::vector<std::uint8_t> pokedex;
    std::vector<std::uint8_t> encdataEx;
    std::vector<std::uint8_t> personal;
    std::string personalPath = "poketool/personal/personal.narc";
    std::string pokedexName = "zukan_enc_diamond.narc";
    std::uint32_t roomAfterPokedex = 0;
    bool noRoomAfterPokedex = false;
};

class FixtureRom {
public:
    enum class Archive { Diamond, Pearl, Platinum };
    // How loopFnt breaks the FNT: fielddata's entry for encountdata names
    // fielddata itself, or fielddata and encountdata name each other as parent.
    enum class Loop { ChildIsAncestor, ParentCycle };

    static constexpr std::uint32_t HeaderAreaLength = 0x4000;
    static constexpr int OverlayCount = 3;
    static constexpr std::string_view DiamondPath = "fielddata/encountdata/d_enc_data.narc";
    static constexpr std::string_view PearlPath = "fielddata/encountdata/p_enc_data.narc";
    static constexpr std::string_view PlatinumPath = "fielddata/encountdata/pl_enc_data.narc";
    static constexpr std::string_view EncdataExPath = "arc/encdata_ex.narc";
    // Header byte 0x14 unless a test sets another: 128 KiB << 9, 64 MiB, as the
    // retail cartridges of Diamond and Pearl.
    static constexpr std::uint8_t DefaultCapacity = 9;

    using PokedexFiles = FixturePokedexFiles;

    // An image of the game `gameCode` holding Diamond's and Pearl's archives
    // (fixture archives unless given) in fielddata/encountdata, with other
    // directories and files around them. The FNT, the FAT and every file lie
    // inside the image. extraFiles more files named file0000.bin, file0001.bin… in
    // fielddata, ahead of encountdata, make an FNT of several KiB. An image of a
    // Platinum game code (CPU?) holds Platinum's archive as well, as platinum() does.
    explicit FixtureRom(std::string_view gameCode = "ADAE",
                        std::vector<std::uint8_t> diamond = FixtureArchive().bytes(),
                        std::vector<std::uint8_t> pearl = FixtureArchive().bytes(),
                        int extraFiles = 0, PokedexFiles pokedex = {});

    // A Platinum image (game code CPUE unless given) holding the three archives in
    // fielddata/encountdata, as the game's cartridge does; by default each archive
    // has values of its own (gameArchive), so that a test sees which one an edit
    // reached. Platinum's archive lies apart from the other two: ahead of every
    // other file, the overlays included, though its id comes after theirs.
    [[nodiscard]] static FixtureRom
    platinum(std::vector<std::uint8_t> platinum = gameArchive(Archive::Platinum),
             std::vector<std::uint8_t> diamond = gameArchive(Archive::Diamond),
             std::vector<std::uint8_t> pearl = gameArchive(Archive::Pearl),
             std::string_view gameCode = "CPUE", PokedexFiles files = {});

    // A fixture archive whose record bytes are the filler moved by an amount of the
    // game's own (none for Diamond), so that the three games' archives differ in
    // every byte of every record; the NARC framing is the fixture's.
    [[nodiscard]] static std::vector<std::uint8_t> gameArchive(Archive archive);

    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const noexcept { return bytes_; }
    // Writes the image to path, replacing any file there.
    void writeTo(const std::filesystem::path& path) const;

    // Where the parts lie: absolute offsets, FNT offsets relative to the FNT.
    [[nodiscard]] std::uint64_t archiveStart(Archive archive) const;
    [[nodiscard]] std::uint64_t archiveLength(Archive archive) const;
    [[nodiscard]] std::uint32_t fntOffset() const noexcept { return fntOffset_; }
    [[nodiscard]] std::uint32_t fntSize() const noexcept { return fntSize_; }
    [[nodiscard]] std::uint32_t fatOffset() const noexcept { return fatOffset_; }
    [[nodiscard]] std::uint32_t fatSize() const noexcept { return fatSize_; }
    // The id of a named file ("poketool/personal.narc") or directory ("fielddata",
    // "" for the root); throws std::out_of_range for a name the image lacks.
    [[nodiscard]] std::uint16_t fileId(std::string_view path) const;
    [[nodiscard]] std::uint16_t directoryId(std::string_view path) const;
    [[nodiscard]] std::uint16_t directoryCount() const noexcept;
    [[nodiscard]] std::uint16_t fileCount() const noexcept;
    // The sub-table of a directory, relative to the FNT's start.
    [[nodiscard]] std::uint32_t subTableOffset(std::string_view directory) const;
    // The bytes [start, end) of a file id, as the FAT gives them.
    [[nodiscard]] std::uint32_t fileStart(std::uint16_t id) const;
    [[nodiscard]] std::uint32_t fileEnd(std::uint16_t id) const;

    // Knobs to break the image. Header changes keep the header checksum right.
    void setGameCode(std::string_view code);
    void setHeader32(std::uint32_t offset, std::uint32_t value);
    void setHeaderChecksum(std::uint16_t value);
    void setFatEntry(std::uint16_t id, std::uint32_t start, std::uint32_t end);
    void setSubTableOffset(std::string_view directory, std::uint32_t offset);
    // The id stored in the sub-table entry of `directory` (its path).
    void setDirectoryEntryId(std::string_view directory, std::uint16_t id);
    void setParent(std::string_view directory, std::uint16_t parent);
    void setFntByte(std::uint32_t offset, std::uint8_t value);
    void loopFnt(Loop loop);
    // Header byte 0x14: the cartridge holds 128 KiB << shift bytes.
    void setCapacity(std::uint8_t shift);
    // The path of the Pokédex archive the image holds ("" when none).
    [[nodiscard]] std::string pokedexPath() const;
    // Makes the image `length` bytes long, zeros after the last file.
    void padTo(std::uint64_t length);

private:
    struct Directory {
        std::string path;
        std::uint16_t id;
        std::uint32_t subTable;
        std::uint32_t
            entryIdAt; // where the parent's entry stores this directory's id (0 for the root)
    };
    struct File {
        std::string path;
        std::uint16_t id;
    };
    // What the image holds: no Platinum archive in a Diamond or Pearl image.
    struct Contents {
        std::vector<std::uint8_t> diamond;
        std::vector<std::uint8_t> pearl;
        std::optional<std::vector<std::uint8_t>> platinum;
        int extraFiles = 0;
        PokedexFiles pokedex = {};
    };

    FixtureRom(std::string_view gameCode, Contents contents);
    [[nodiscard]] static std::string_view pathOf(Archive archive);

    [[nodiscard]] const Directory& directory(std::string_view path) const;
    void put(std::uint64_t at, std::uint32_t value, int width);
    void fixChecksum();

    std::vector<std::uint8_t> bytes_;
    std::vector<Directory> directories_;
    std::vector<File> files_;
    std::uint32_t fntOffset_ = 0;
    std::uint32_t fntSize_ = 0;
    std::uint32_t fatOffset_ = 0;
    std::uint32_t fatSize_ = 0;
    std::string pokedexPath_;
};

} // namespace fernwick
