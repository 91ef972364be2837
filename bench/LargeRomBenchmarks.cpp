#include "bench/LargeRomBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/CountingFileAccess.h"
#include "bench/LargeRomFiles.h"
#include "bench/OpeningReads.h"
#include "bench/PlainRouteForm.h"
#include "data/game/RouteTable.h"
#include "editor/RouteRecord.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fernwick {

namespace {

constexpr int RouteA = ArchiveFile::RouteA;
constexpr int RouteB = ArchiveFile::RouteB;

LargeRomBenchmarks::BytesRead counted;

// The program's open and load: open, then load the route: the work of choosing the file and then a route.
FERNWICK_BENCH_STEP void openAndLoad(FileAccess& files, const std::filesystem::path& path, RouteForm& form, int route) {
    RouteRecord record(files);
    OpenedArchive file = record.open(path);
    record.load(form, file, RouteTable::blockOffset(route));
}

// The plain program's open and load: one opening, the reads that the ROM's
// file system needs (its header, name table, the archive's allocation entry,
// the archive's header) and the route's record, each one read, the close; then
// every box of the form set from the record's fields as the load sets them,
// with no checks of what the bytes mean.
FERNWICK_BENCH_STEP void plainOpenAndLoad(const std::filesystem::path& path, const std::vector<ByteRange>& reads,
                                          std::uint64_t record, PlainRouteForm& form) {
    std::vector<std::uint8_t> bytes;
    RecordBytes found{};
    {
        const BareFile file(path, BareFile::Access::Read);
        for (const ByteRange& read : reads) {
            bytes.resize(read.length);
            file.readAt(read.offset, bytes);
        }
        file.readAt(record, found);
    }
    for (const RouteField& field : RouteBlockLayout::fields()) {
        const auto offset = static_cast<std::size_t>(field.relativeOffset);
        const int value = field.width == 2 ? found[offset] | (found[offset + 1] << 8) : found[offset];
        if (field.kind == FieldKind::Species)
            form.showSpecies(field.control, value);
        else
            form.setText(field.control, std::to_string(value));
    }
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

// One open and load per step, routes A and B in turns, by the program or by
// the plain program. A first round, not measured, checks what the form shows
// and counts the bytes the program reads; it must read no more from the ROM
// whose archive lies past 64 MiB than from the same ROM with the archive near
// its start.
void measure(benchmark::State& state, bool plain) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!files.isReady()) {
        state.SkipWithError("the ROM and the archive could not be written");
        return;
    }
    const std::filesystem::path path = files.rom();
    PlainRouteForm form;
    try {
        const std::vector<ByteRange> reads = openingReads(path, &files.romPlaces());
        const EncounterFile found = RouteRecord().open(path);
        const std::uint64_t records[] = {found.recordOffset(RouteTable::blockOffset(RouteA)),
                                         found.recordOffset(RouteTable::blockOffset(RouteB))};
        std::uint64_t bytes = 0;
        for (const int route : {RouteA, RouteB}) {
            if (plain)
                plainOpenAndLoad(path, reads, records[route == RouteA ? 0 : 1], form);
            else
                bytes = bytesReadBy(path, form, route);
            if (const std::string problem = whatIsNotLoaded(form, path, route); !problem.empty()) {
                state.SkipWithError(problem.c_str());
                return;
            }
        }
        if (plain) {
            std::uint64_t least = RecordLength;
            for (const ByteRange& read : reads)
                least += read.length;
            counted.floor = least;
        } else {
            PlainRouteForm other;
            if (bytes > bytesReadBy(files.unpaddedRom(), other, RouteB)) {
                state.SkipWithError("opening the ROM reads more the further in its archive lies");
                return;
            }
            counted.rom = bytes;
        }
        std::size_t turn = 0;
        for (auto _ : state) {
            turn = 1 - turn;
            if (plain)
                plainOpenAndLoad(path, reads, records[turn], form);
            else
                openAndLoad(FileAccess::system(), path, form, turn == 0 ? RouteA : RouteB);
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void loadFromRom(benchmark::State& state) {
    measure(state, false);
}

void loadPlainly(benchmark::State& state) {
    measure(state, true);
}

} // namespace

namespace LargeRomBenchmarks {

BytesRead bytesRead() {
    return counted;
}

void registerAll() {
    BenchRun::add(Load, loadFromRom, benchmark::kMicrosecond);
    BenchRun::add(LoadFloor, loadPlainly, benchmark::kMicrosecond);
}

} // namespace LargeRomBenchmarks

} // namespace fernwick
