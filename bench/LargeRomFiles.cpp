#include "bench/LargeRomFiles.h"

#include "bench/BareFileAccess.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"
#include "tests/support/FixtureRom.h"

#include <array>
#include <exception>
#include <vector>

namespace fernwick {

namespace {

std::filesystem::path inFolder(const QTemporaryDir& folder, const char* name) {
    return folder.filePath(QString::fromLatin1(name)).toStdString();
}

} // namespace

const LargeRomFiles& LargeRomFiles::ofThisRun() {
    static const LargeRomFiles files;
    return files;
}

LargeRomFiles::LargeRomFiles() {
    if (!archive_.isReady() || !folder_.isValid())
        return;
    try {
        // The fixture's ROM: its header, tables and other files as the tests
        // know them, both archives in fielddata/encountdata.
        const std::vector<std::uint8_t>& archive = archive_.image().bytes();
        FixtureRom image("ADAE", archive);
        image.writeTo(unpaddedRom());
        // The archive moves past 64 MiB: its entry points there, and its bytes
        // follow 64 MiB of the image; a cartridge of 128 KiB << 10 holds it.
        const std::uint16_t id = image.fileId(FixtureRom::DiamondPath);
        image.setCapacity(10);
        image.setFatEntry(id, static_cast<std::uint32_t>(ArchiveStart),
                          static_cast<std::uint32_t>(ArchiveStart + archive.size()));
        image.padTo(ArchiveStart);
        image.writeTo(rom());
        BareFile(rom(), BareFile::Access::ReadWrite).writeAt(ArchiveStart, archive);
        places_ = {image.fntOffset(), image.fntSize(), image.fatOffset() + 8ull * id, ArchiveStart};
        std::filesystem::create_directory(importedArchive().parent_path());

        // The land rate is the first byte of the record.
        archive_.image().writeTo(importedArchive());
        archive_.image().writeTo(changedArchive());
        const std::uint64_t rate =
            RouteRecord().open(changedArchive()).recordOffset(RouteTable::blockOffset(ArchiveFile::RouteB));
        std::array<std::uint8_t, 1> value{};
        const BareFile file(changedArchive(), BareFile::Access::ReadWrite);
        file.readAt(rate, value);
        ++value[0];
        file.writeAt(rate, value);
        ready_ = true;
    } catch (const std::exception&) {
        // Not ready: the benchmarks say so.
    }
}

std::filesystem::path LargeRomFiles::rom() const {
    return inFolder(folder_, "diamond.nds");
}

std::filesystem::path LargeRomFiles::changedArchive() const {
    return inFolder(folder_, "changed.narc");
}

std::filesystem::path LargeRomFiles::importedArchive() const {
    return inFolder(folder_, "import/d_enc_data.narc");
}

std::filesystem::path LargeRomFiles::unpaddedRom() const {
    return inFolder(folder_, "diamond-unpadded.nds");
}

} // namespace fernwick
