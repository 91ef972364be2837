#include "bench/LargeRomBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/CountingFileAccess.h"
#include "bench/LargeRomFiles.h"
#include "bench/PlainRouteForm.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <string>

namespace fernwick {

namespace {

constexpr int RouteA = ArchiveFile::RouteA;
constexpr int RouteB = ArchiveFile::RouteB;

LargeRomBenchmarks::BytesRead counted;

// Open, then load the route: the work of choosing the file and then a route.
void openAndLoad(FileAccess& files, const std::filesystem::path& path, RouteForm& form, int route) {
    RouteRecord record(files);
    OpenedArchive file = record.open(path);
    record.load(form, file, RouteTable::blockOffset(route));
}

// The bytes one open and load of `route` read, through the counting wrapper.
std::uint64_t bytesReadBy(const std::filesystem::path& path, RouteForm& form, int route) {
    CountingFileAccess files;
    openAndLoad(files, path, form, route);
    return files.transcript().bytesRead();
}

// Empty when the form shows the route as the file holds it now (the import's
// benchmark changes a rate of the ROM's route B), each box as a load sets it.
std::string whatIsNotLoaded(const PlainRouteForm& form, const std::filesystem::path& path,
                            int route) {
    const std::uint64_t at = RouteRecord().open(path).recordOffset(RouteTable::blockOffset(route));
    RecordBytes record{};
    BareFile(path, BareFile::Access::Read).readAt(at, record);
    for (const RouteField& field : RouteBlockLayout::fields()) {
        const auto offset = static_cast<std::size_t>(field.relativeOffset);
        const int value =
            field.width == 2 ? record[offset] | (record[offset + 1] << 8) : record[offset];
        const bool shown = field.kind == FieldKind::Species
                               ? form.selectedSpecies(field.control) == value
                               : form.text(field.control) == std::to_string(value);
        if (!shown)
            return "the form does not show route " + std::to_string(route) + " of the file";
    }
    return {};
}

// One open and load per step, routes A and B in turns. A first round, not
// measured, checks what the form shows and counts the bytes read; a ROM must
// read no more from the 64 MiB image than from the same ROM unpadded.
void measure(benchmark::State& state, bool fromRom) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!files.isReady()) {
        state.SkipWithError("the ROM and the archive could not be written");
        return;
    }
    const std::filesystem::path path = fromRom ? files.rom() : files.archive().path();
    PlainRouteForm form;
    try {
        std::uint64_t bytes = 0;
        for (const int route : {RouteA, RouteB}) {
            bytes = bytesReadBy(path, form, route);
            if (const std::string problem = whatIsNotLoaded(form, path, route); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
        }
        if (fromRom) {
            PlainRouteForm other;
            if (bytes > bytesReadBy(files.unpaddedRom(), other, RouteB)) {
                state.SkipWithError("opening the ROM reads more the longer the ROM is");
                return;
            }
            counted.rom = bytes;
        } else {
            counted.archive = bytes;
        }
        int route = RouteB;
        for (auto _ : state) {
            route = route == RouteA ? RouteB : RouteA;
            openAndLoad(FileAccess::system(), path, form, route);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void loadFromRom(benchmark::State& state) {
    measure(state, true);
}

void loadFromArchive(benchmark::State& state) {
    measure(state, false);
}

} // namespace

namespace LargeRomBenchmarks {

BytesRead bytesRead() {
    return counted;
}

void registerAll() {
    BenchRun::add(Load, loadFromRom, benchmark::kMicrosecond);
    BenchRun::add(LoadFloor, loadFromArchive, benchmark::kMicrosecond);
}

} // namespace LargeRomBenchmarks

} // namespace fernwick
