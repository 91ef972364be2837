#include "bench/LargeRomFiles.h"

#include "tests/support/FixtureRom.h"

#include <exception>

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
        FixtureRom image("ADAE", archive_.image().bytes());
        image.writeTo(unpaddedRom());
        image.padTo(RomLength);
        image.writeTo(rom());
        ready_ = true;
    } catch (const std::exception&) {
        // Not ready: the benchmarks say so.
    }
}

std::filesystem::path LargeRomFiles::rom() const {
    return inFolder(folder_, "diamond.nds");
}

std::filesystem::path LargeRomFiles::unpaddedRom() const {
    return inFolder(folder_, "diamond-unpadded.nds");
}

} // namespace fernwick
