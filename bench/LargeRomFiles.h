// The files of the benchmarks on a large ROM, made once for the whole run:
// the benchmark archive, the game's ROM holding it past its first 64 MiB (on
// a cartridge of 128 MiB, as the allocation table may place a file), the
// same ROM with the archive in its first place, a copy of the archive with
// one value changed, and one for the imports to change, in a folder of its
// own. Writing 64 MiB for every repetition would cost more than the
// repetitions themselves.
#pragma once

#include "bench/OpenedWindow.h"

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>

namespace fernwick {

class LargeRomFiles {
public:
    // Where the Diamond archive starts in the large ROM.
    static constexpr std::uint64_t ArchiveStart = 64ull << 20;

    // Where the parts of the large ROM lie that opening it reads, as the
    // fixture builder made them: the name table, the archive's entry of the
    // allocation table, and the archive.
    struct RomPlaces {
        std::uint64_t nameTable = 0;
        std::uint64_t nameTableLength = 0;
        std::uint64_t allocationEntry = 0; // 8 bytes: the archive's start and end
        std::uint64_t archive = 0;
    };

    // The files of this run, made at the first call; they go when the program ends.
    [[nodiscard]] static const LargeRomFiles& ofThisRun();

    // False when no folder could be made for the files.
    [[nodiscard]] bool isReady() const { return ready_; }
    // The bare archive: ArchiveFile's routes A and B.
    [[nodiscard]] const ArchiveFile& archive() const { return archive_; }
    // A Diamond ROM whose Diamond archive is that archive, at ArchiveStart.
    [[nodiscard]] std::filesystem::path rom() const;
    [[nodiscard]] const RomPlaces& romPlaces() const { return places_; }
    // The same ROM with the archive in the fixture's place, 22 KiB in.
    [[nodiscard]] std::filesystem::path unpaddedRom() const;
    // The bare archive with the land rate of route B one higher: compared with
    // the ROM, one value of one route differs.
    [[nodiscard]] std::filesystem::path changedArchive() const;
    // A copy of the bare archive, which the import benchmarks change, alone in
    // its folder, so that every call on it and on its journal names the folder.
    [[nodiscard]] std::filesystem::path importedArchive() const;

private:
    LargeRomFiles();

    ArchiveFile archive_;
    QTemporaryDir folder_;
    RomPlaces places_;
    bool ready_ = false;
};

} // namespace fernwick
