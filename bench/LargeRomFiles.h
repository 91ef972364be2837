// The files of the benchmarks on a large ROM, made once for the whole run:
// the benchmark archive, the game's ROM holding it padded to 64 MiB, the
// same ROM unpadded, a copy of the archive with one value changed, and one
// for the imports to change. Writing 64 MiB for every repetition would cost more than
// the repetitions themselves.
#pragma once

#include "bench/OpenedWindow.h"

#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>

namespace fernwick {

class LargeRomFiles {
public:
    static constexpr std::uint64_t RomLength = 64ull << 20;

    // The files of this run, made at the first call; they go when the program ends.
    [[nodiscard]] static const LargeRomFiles& ofThisRun();

    // False when no folder could be made for the files.
    [[nodiscard]] bool isReady() const { return ready_; }
    // The bare archive: ArchiveFile's routes A and B.
    [[nodiscard]] const ArchiveFile& archive() const { return archive_; }
    // A Diamond ROM whose Diamond archive is that archive, RomLength bytes long.
    [[nodiscard]] std::filesystem::path rom() const;
    // The same ROM, ending after its last file.
    [[nodiscard]] std::filesystem::path unpaddedRom() const;
    // The bare archive with the land rate of route B one higher: compared with
    // the ROM, one value of one route differs.
    [[nodiscard]] std::filesystem::path changedArchive() const;
    // A copy of the bare archive, which the import benchmarks change.
    [[nodiscard]] std::filesystem::path importedArchive() const;

private:
    LargeRomFiles();

    ArchiveFile archive_;
    QTemporaryDir folder_;
    bool ready_ = false;
};

} // namespace fernwick
