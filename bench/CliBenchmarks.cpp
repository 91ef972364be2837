#include "bench/CliBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/LargeRomFiles.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"
#include "cli/ExportCommand.h"
#include "cli/ImportCommand.h"
#include "data/RouteTable.h"
#include "editor/RouteRecord.h"

#include <array>
#include <benchmark/benchmark.h>
#include <exception>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fernwick {

namespace {

// The patch takes turns between two values of one field, so that every
// measured import has a byte to write and flush. Route B holds land rate 11
// and levels in order, so either value is accepted.
constexpr int PatchedRow = ArchiveFile::RouteB;
constexpr std::array<int, 2> LandRates{12, 11};

std::string patchSetting(int landRate) {
    return R"({"routes": [{"row": )" + std::to_string(PatchedRow) + R"(, "land_rate": )" +
           std::to_string(landRate) + "}]}";
}

std::optional<FileTranscript> exported;
// One transcript per value: the floor writes the same bytes in the same turns.
std::array<std::optional<FileTranscript>, 2> imported;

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
        benchmark::DoNotOptimize(exportAll(FileAccess::system(), files.rom()));
}

void exportBare(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    CountingFileAccess counting;
    if (const std::string problem = whatIsNotExported(exportAll(counting, files.rom()));
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    const FileTranscript transcript = counting.transcript();
    try {
        for (auto _ : state)
            replayBare(files.rom(), transcript);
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
                              std::array<std::optional<FileTranscript>, 2>& transcripts) {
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
    if (const std::string problem = whatIsNotImported(files.rom(), patches, imported);
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        const CommandRun run =
            importWithPatch(FileAccess::system(), files.rom(), patches.texts[patches.next]);
        patches.next = 1 - patches.next;
        if (run.exitCode != ExitCode::Done) {
            state.SkipWithError(("the import failed: " + run.err).c_str());
            break;
        }
    }
}

// The transcripts' reads and writes, in the same turns.
void importBare(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    Patches patches;
    std::array<std::optional<FileTranscript>, 2> transcripts;
    if (const std::string problem = whatIsNotImported(files.rom(), patches, transcripts);
        !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    try {
        for (auto _ : state) {
            replayBare(files.rom(), *transcripts[patches.next]);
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

void registerAll() {
    BenchRun::add(Export, exportFromCli, benchmark::kMillisecond);
    BenchRun::add(ExportFloor, exportBare, benchmark::kMillisecond);
    BenchRun::add(Import, importFromCli, benchmark::kMicrosecond, BenchRun::Clock::Wall);
    BenchRun::add(ImportFloor, importBare, benchmark::kMicrosecond, BenchRun::Clock::Wall);
}

} // namespace CliBenchmarks

} // namespace fernwick
