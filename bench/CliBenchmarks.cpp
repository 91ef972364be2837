#include "bench/CliBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/LargeRomFiles.h"
#include "bench/RecordsFloor.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "data/game/RouteTable.h"
#include "editor/JsonText.h"
#include "editor/RouteRecord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <benchmark/benchmark.h>
#include <exception>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>

namespace fernwick {

namespace {

// The patch sets the land rate of every route, taking turns between two
// values, so that every measured import has a byte of each route to write and
// flush. A land rate is accepted whatever the route's slots hold.
constexpr int PatchedRow = ArchiveFile::RouteB; // whose rate tells the turn
constexpr std::array<int, 2> LandRates{12, 11};

std::string patchSetting(int landRate) {
    std::string text = R"({"routes": [)";
    for (int row = 0; row < RouteTable::RowCount; ++row) {
        text += row == 0 ? "" : ", ";
        text += R"({"row": )" + std::to_string(row) + R"(, "land_rate": )" + std::to_string(landRate) + "}";
    }
    return text + "]}";
}

std::optional<FileTranscript> exported;
// One transcript per value, and of its floor, which writes the same bytes in
// the same turns.
std::array<std::optional<FileTranscript>, 2> imported;
std::array<std::optional<FileTranscript>, 2> importFloors;

// The command's outcome: its exit code and what it printed.
struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

CommandRun exportAll(FileAccess& files, const std::filesystem::path& rom) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    const Console console{out, err, in, files};
    ExportArguments arguments;
    arguments.file = rom;
    const int exitCode = runExport(arguments, console);
    return {exitCode, out.str(), err.str()};
}

CommandRun importWithPatch(FileAccess& files, const std::filesystem::path& rom,
                           const std::string& patch) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in(patch);
    const Console console{out, err, in, files};
    ImportArguments arguments;
    arguments.file = rom;
    arguments.patch = "-";
    const int exitCode = runImport(arguments, console);
    return {exitCode, out.str(), err.str()};
}

// The measured steps, each a function of its own so that an instruction count
// takes them and not the same commands run to set a benchmark up.
FERNWICK_BENCH_STEP CommandRun exportStep(const std::filesystem::path& rom) {
    return exportAll(FileAccess::system(), rom);
}

FERNWICK_BENCH_STEP CommandRun importStep(const std::filesystem::path& rom, const std::string& patch) {
    return importWithPatch(FileAccess::system(), rom, patch);
}

// Empty when the export printed a document of every route.
std::string whatIsNotExported(const CommandRun& run) {
    if (run.exitCode != ExitCode::Done)
        return "the export failed: " + run.err;
    try {
        const nlohmann::json document = nlohmann::json::parse(run.out);
        if (document.at("routes").size() != static_cast<std::size_t>(RouteTable::RowCount))
            return "the export does not hold every route";
    } catch (const std::exception& error) {
        return std::string("the export printed no document: ") + error.what();
    }
    return {};
}

bool isReady(benchmark::State& state, const LargeRomFiles& files) {
    if (!files.isReady())
        state.SkipWithError("the ROM could not be written");
    return files.isReady();
}

void exportFromCli(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    CountingFileAccess counting;
    if (const std::string problem = whatIsNotExported(exportAll(counting, files.rom()));
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    exported = counting.transcript();
    for (auto _ : state)
        benchmark::DoNotOptimize(exportStep(files.rom()));
}

// One read of the records, and the document the export printed, made again
// with the same JSON library from a copy and written with the same settings.
FERNWICK_BENCH_STEP std::string exportFloorStep(const std::filesystem::path& rom, const RecordsPlace& place,
                                                const Json& document, std::vector<std::uint8_t>& records) {
    readRecordsBare(rom, place, records);
    const Json copy = document;
    std::ostringstream out;
    out << copy.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return out.str();
}

void exportBare(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    const CommandRun first = exportAll(FileAccess::system(), files.rom());
    if (const std::string problem = whatIsNotExported(first); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    try {
        const Json document = Json::parse(first.out);
        const RecordsPlace place = recordsPlaceIn(files.rom());
        std::vector<std::uint8_t> records;
        if (exportFloorStep(files.rom(), place, document, records) != first.out) {
            state.SkipWithError("the floor's JSON is not the export's");
            return;
        }
        for (auto _ : state)
            benchmark::DoNotOptimize(exportFloorStep(files.rom(), place, document, records));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The land rate of the patched route as the file holds it.
int landRateIn(const std::filesystem::path& rom) {
    const std::uint64_t at =
        RouteRecord().open(rom).recordOffset(RouteTable::blockOffset(PatchedRow));
    std::array<std::uint8_t, 1> rate{};
    BareFile(rom, BareFile::Access::Read).readAt(at, rate);
    return rate[0];
}

// The least an import of the same routes needs, as the file is after it: one
// identification of the file, one read of the records, one write from the
// first byte the import wrote to its last, of the bytes it left there, and
// the flush.
FileTranscript floorOf(const std::filesystem::path& rom, const FileTranscript& import) {
    using Kind = FileTranscript::Operation::Kind;
    CountingFileAccess counting;
    (void)RouteRecord(counting).open(rom);
    FileTranscript floor = counting.transcript();
    const RecordsPlace place = recordsPlaceIn(rom);
    floor.operations.push_back({Kind::Read, place.offset, place.length, {}, {}});
    std::uint64_t first = UINT64_MAX;
    std::uint64_t end = 0;
    for (const FileTranscript::Operation& operation : import.operations) {
        if (operation.kind == Kind::Write) {
            first = std::min(first, operation.offset);
            end = std::max(end, operation.offset + operation.length);
        }
    }
    std::vector<std::uint8_t> written(end - first);
    BareFile(rom, BareFile::Access::Read).readAt(first, written);
    floor.operations.push_back({Kind::Write, first, written.size(), std::move(written), {}});
    floor.operations.push_back({Kind::Flush, 0, 0, {}, {}});
    return floor;
}

// The patches of the steps, and the turn of the next one.
struct Patches {
    std::array<std::string, 2> texts{patchSetting(LandRates[0]), patchSetting(LandRates[1])};
    std::size_t next = 0;
};

// Empty when every patch was written and flushed, each leaving its value in
// the file; keeps the transcript of each turn's import and sets the turn of
// the next step. The measured steps leave either value in the file, so the
// first import sets the other one. That first import may also clear the bytes
// around the rate, which the text form's 32-bit number covers; the two after
// it change the rate alone, as every measured step does, and give the
// transcripts.
std::string whatIsNotImported(const std::filesystem::path& rom, Patches& patches,
                              std::array<std::optional<FileTranscript>, 2>& transcripts,
                              std::array<std::optional<FileTranscript>, 2>& floors) {
    try {
        std::size_t turn = landRateIn(rom) == LandRates[0] ? 1 : 0;
        for (int round = 0; round < 3; ++round, turn = 1 - turn) {
            CountingFileAccess counting;
            const CommandRun run = importWithPatch(counting, rom, patches.texts[turn]);
            if (run.exitCode != ExitCode::Done)
                return "the import failed: " + run.err;
            const FileTranscript& transcript = counting.transcript();
            if (transcript.bytesWritten() == 0 || !transcript.flushed())
                return "the import wrote nothing or did not flush: " + run.out;
            if (landRateIn(rom) != LandRates[turn])
                return "the patched value did not reach the file";
            transcripts[turn] = transcript;
            floors[turn] = floorOf(rom, transcript);
        }
        patches.next = turn;
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

void importFromCli(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    Patches patches;
    if (const std::string problem = whatIsNotImported(files.importedArchive(), patches, imported, importFloors);
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        const CommandRun run = importStep(files.importedArchive(), patches.texts[patches.next]);
        patches.next = 1 - patches.next;
        if (run.exitCode != ExitCode::Done) {
            state.SkipWithError(("the import failed: " + run.err).c_str());
            break;
        }
    }
}

// The patch read by the same JSON library, as the import must, and the
// floor's reads, write and flush.
FERNWICK_BENCH_STEP void importFloorStep(const std::filesystem::path& archive, const std::string& patch,
                                         const FileTranscript& floor) {
    benchmark::DoNotOptimize(Json::parse(patch));
    replayBare(archive, floor);
}

// The floor of each turn's import, in the same turns.
void importBare(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    Patches patches;
    std::array<std::optional<FileTranscript>, 2> transcripts;
    std::array<std::optional<FileTranscript>, 2> floors;
    if (const std::string problem = whatIsNotImported(files.importedArchive(), patches, transcripts, floors);
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    try {
        for (auto _ : state) {
            importFloorStep(files.importedArchive(), patches.texts[patches.next], *floors[patches.next]);
            patches.next = 1 - patches.next;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

namespace CliBenchmarks {

std::optional<FileTranscript> exportTranscript() {
    return exported;
}

std::optional<FileTranscript> importTranscript() {
    return imported[0];
}

std::optional<FileTranscript> importFloorTranscript() {
    return importFloors[0];
}

void registerAll() {
    BenchRun::add(Export, exportFromCli, benchmark::kMillisecond);
    BenchRun::add(ExportFloor, exportBare, benchmark::kMillisecond);
    BenchRun::add(Import, importFromCli, benchmark::kMicrosecond);
    BenchRun::add(ImportFloor, importBare, benchmark::kMicrosecond);
}

} // namespace CliBenchmarks

} // namespace fernwick
