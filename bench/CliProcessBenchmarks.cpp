#include "bench/CliProcessBenchmarks.h"

#include "bench/BareFileAccess.h"
#include "bench/BenchRun.h"
#include "bench/ChildProcess.h"
#include "bench/FloorSteps.h"
#include "bench/LargeRomFiles.h"
#include "bench/OpeningReads.h"
#include "bench/RecordsFloor.h"
#include "bench/TracedCalls.h"
#include "cli/ExitCode.h"
#include "data/files/LittleEndian.h"
#include "data/game/RouteTable.h"
#include "data/record/RouteTextFields.h"
#include "editor/RouteRecord.h"

#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <exception>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fernwick {

namespace {

constexpr const char* CliProgram = FERNWICK_CLI_PROGRAM;
constexpr const char* FloorProgram = FERNWICK_CLI_FLOOR_PROGRAM;

enum class Command { Routes, Show, Find, Diff, Export };

// The floor's steps and the patches, apart from the files the commands read.
const QTemporaryDir& toldFolder() {
    static const QTemporaryDir folder;
    return folder;
}

std::filesystem::path toldFile(const std::string& name) {
    return toldFolder().filePath(QString::fromStdString(name)).toStdString();
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.eof() && !file)
        throw std::runtime_error("cannot read " + path.string());
    return bytes;
}

ByteRange recordsOf(const std::filesystem::path& path) {
    const RecordsPlace place = recordsPlaceIn(path);
    return {place.offset, place.length};
}

ByteRange recordOf(const std::filesystem::path& path, int row) {
    return {RouteRecord().open(path).recordOffset(RouteTable::blockOffset(row)), RecordLength};
}

// The floor's opening of file `number`, the reads that find its records, and
// the read of `records`.
void readFile(FloorSteps& steps, int number, const std::filesystem::path& path,
              const LargeRomFiles::RomPlaces* rom, std::optional<ByteRange> records,
              FloorSteps::Access access = FloorSteps::Access::Read) {
    steps.open(number, access);
    for (const ByteRange& read : openingReads(path, rom))
        steps.read(number, read);
    if (records)
        steps.read(number, *records);
}

// A command made ready once for the whole run: the command lines of the
// program and of its floor, and the exit code both give; or why not.
struct Prepared {
    std::vector<std::string> cli;
    std::vector<std::string> floor;
    int exitCode = ExitCode::Done;
    std::string problem;
};

// Runs the program once, tells the floor its reads and what the program
// printed, and checks that the floor prints the same bytes.
Prepared prepare(const std::string& name, const std::vector<std::string>& arguments,
                 const std::vector<std::filesystem::path>& files, int exitCode,
                 const std::function<void(FloorSteps&)>& reads) {
    Prepared prepared;
    prepared.cli = {CliProgram};
    prepared.cli.insert(prepared.cli.end(), arguments.begin(), arguments.end());
    prepared.exitCode = exitCode;
    const ChildProcess::Outcome outcome = ChildProcess::run(prepared.cli);
    if (outcome.exitCode != exitCode) {
        prepared.problem = "fernwick-cli " + name + " exited with " + std::to_string(outcome.exitCode) + ": " +
                           outcome.err;
        return prepared;
    }
    FloorSteps steps;
    reads(steps);
    steps.print(exitCode, outcome.out);
    const std::filesystem::path told = toldFile(name + ".told");
    steps.writeTo(told);
    prepared.floor = {FloorProgram, told.string()};
    for (const std::filesystem::path& file : files)
        prepared.floor.push_back(file.string());
    const ChildProcess::Outcome floor = ChildProcess::run(prepared.floor);
    if (floor.exitCode != exitCode || floor.out != outcome.out)
        prepared.problem = "the floor of " + name + " does not print what the command prints: " + floor.err;
    return prepared;
}

// The species of route B's first grass slot, which find looks for.
std::uint32_t soughtSpecies(const std::filesystem::path& rom) {
    const RecordsPlace place = recordsPlaceIn(rom);
    std::vector<std::uint8_t> records;
    readRecordsBare(rom, place, records);
    const auto& fields = RouteTextFields::fields();
    const auto slot = std::ranges::find_if(fields, [](const TextField& field) {
        return field.key == "land_encounters" && field.entry == 0 && field.member == "species";
    });
    if (slot == fields.end())
        throw std::logic_error("the text form has no first grass species");
    return LittleEndian::read32(records, place.rowStarts[ArchiveFile::RouteB] + static_cast<std::size_t>(slot->offset));
}

Prepared prepareCommand(Command command) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!files.isReady())
        return {{}, {}, 0, "the ROM could not be written"};
    const std::filesystem::path rom = files.rom();
    const LargeRomFiles::RomPlaces* places = &files.romPlaces();
    switch (command) {
    case Command::Routes:
        return prepare("routes", {"routes", rom.string()}, {rom}, ExitCode::Done, [&](FloorSteps& steps) {
            readFile(steps, 1, rom, places, std::nullopt);
            steps.close(1);
        });
    case Command::Show:
        return prepare("show", {"show", rom.string(), std::to_string(ArchiveFile::RouteB)}, {rom}, ExitCode::Done,
                       [&](FloorSteps& steps) {
                           readFile(steps, 1, rom, places, recordOf(rom, ArchiveFile::RouteB));
                           steps.close(1);
                       });
    case Command::Find:
        return prepare("find", {"find", rom.string(), std::to_string(soughtSpecies(rom))}, {rom}, ExitCode::Done,
                       [&](FloorSteps& steps) {
                           readFile(steps, 1, rom, places, recordsOf(rom));
                           steps.close(1);
                       });
    case Command::Diff: {
        // The archive's name says no game.
        const std::filesystem::path changed = files.changedArchive();
        return prepare("diff", {"diff", rom.string(), changed.string(), "--game", "diamond"}, {rom, changed},
                       ExitCode::Refused, [&](FloorSteps& steps) {
                           readFile(steps, 1, rom, places, recordsOf(rom));
                           readFile(steps, 2, changed, nullptr, recordsOf(changed));
                           steps.close(2);
                           steps.close(1);
                       });
    }
    case Command::Export:
        return prepare("export", {"export", rom.string()}, {rom}, ExitCode::Done, [&](FloorSteps& steps) {
            readFile(steps, 1, rom, places, recordsOf(rom));
            steps.close(1);
        });
    }
    return {};
}

const Prepared& prepared(Command command) {
    static std::map<Command, Prepared> made;
    if (const auto found = made.find(command); found != made.end())
        return found->second;
    Prepared ready;
    try {
        ready = prepareCommand(command);
    } catch (const std::exception& error) {
        ready.problem = error.what();
    }
    return made.emplace(command, std::move(ready)).first->second;
}

// One run of the program or of the floor per iteration.
template <Command C, bool Floor>
void measureCommand(benchmark::State& state) {
    const Prepared& ready = prepared(C);
    if (!ready.problem.empty()) {
        state.SkipWithError(ready.problem.c_str());
        return;
    }
    for (auto _ : state) {
        if (ChildProcess::run(Floor ? ready.floor : ready.cli).exitCode != ready.exitCode) {
            state.SkipWithError("the command stopped with another exit code");
            break;
        }
    }
}

// ---------------------------------------------------------------- import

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
    return text + "]}\n";
}

// The land rate of the patched route as the file holds it.
int landRateIn(const std::filesystem::path& archive) {
    const std::uint64_t at = recordOf(archive, PatchedRow).offset;
    std::array<std::uint8_t, 1> rate{};
    BareFile(archive, BareFile::Access::Read).readAt(at, rate);
    return rate[0];
}

// The turn of the next import: the value the file does not hold yet.
std::size_t nextTurn(const std::filesystem::path& archive) {
    return landRateIn(archive) == LandRates[0] ? 1 : 0;
}

struct PreparedImport {
    std::array<std::vector<std::string>, 2> cli; // one command line per turn
    std::array<std::vector<std::string>, 2> floor;
    std::string problem;
    CliProcessBenchmarks::ImportCalls calls;
};

// The floor of one turn, from the import of that turn: the patch read whole,
// the archive opened, its opening's reads and the read of the records, the
// bytes from the first the import changed to the last written all or
// nothing, the same lines printed.
FloorSteps importFloor(const std::filesystem::path& archive, std::uint64_t patchLength,
                       const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                       const std::string& out) {
    std::size_t first = 0;
    while (first < after.size() && first < before.size() && before[first] == after[first])
        ++first;
    std::size_t end = after.size();
    while (end > first && end <= before.size() && before[end - 1] == after[end - 1])
        --end;
    if (first >= end)
        throw std::runtime_error("the import changed no byte of the archive");
    FloorSteps steps;
    steps.open(2, FloorSteps::Access::Read);
    steps.read(2, {0, patchLength});
    steps.close(2);
    readFile(steps, 1, archive, nullptr, recordsOf(archive), FloorSteps::Access::Write);
    steps.commit(1, first, std::span(after).subspan(first, end - first));
    steps.close(1);
    steps.print(ExitCode::Done, out);
    return steps;
}

// Three imports, turn by turn: the first may also clear the bytes around the
// rate, which the text form's 32-bit number covers; the two after it change
// the rate alone, as every measured import does, and tell each turn's floor.
// Then each floor runs once, and each, program and floor, once under strace.
void prepareImport(PreparedImport& ready) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!files.isReady()) {
        ready.problem = "the archive could not be written";
        return;
    }
    const std::filesystem::path archive = files.importedArchive();
    std::array<std::string, 2> outs;
    for (std::size_t turn = 0; turn < 2; ++turn) {
        const std::filesystem::path patch = toldFile("patch-" + std::to_string(LandRates[turn]) + ".json");
        std::ofstream(patch, std::ios::binary) << patchSetting(LandRates[turn]);
        ready.cli[turn] = {CliProgram, "import", archive.string(), patch.string()};
    }
    std::size_t turn = nextTurn(archive);
    for (int round = 0; round < 3; ++round, turn = 1 - turn) {
        const std::vector<std::uint8_t> before = bytesOf(archive);
        const ChildProcess::Outcome outcome = ChildProcess::run(ready.cli[turn]);
        if (outcome.exitCode != ExitCode::Done || landRateIn(archive) != LandRates[turn]) {
            ready.problem = "the import failed or its value did not reach the file: " + outcome.err;
            return;
        }
        const std::filesystem::path told = toldFile("import-" + std::to_string(turn) + ".told");
        const std::string& patch = ready.cli[turn].back();
        importFloor(archive, std::filesystem::file_size(patch), before, bytesOf(archive), outcome.out).writeTo(told);
        ready.floor[turn] = {FloorProgram, told.string(), archive.string(), patch};
        outs[turn] = outcome.out;
    }
    for (int round = 0; round < 2; ++round, turn = 1 - turn) {
        const ChildProcess::Outcome outcome = ChildProcess::run(ready.floor[turn]);
        if (outcome.exitCode != ExitCode::Done || outcome.out != outs[turn] || landRateIn(archive) != LandRates[turn]) {
            ready.problem = "the import's floor does not write or print what the import does: " + outcome.err;
            return;
        }
    }
    const std::filesystem::path trace = toldFile("import.trace");
    ready.calls.import = TracedCalls::onFolder(ready.cli[turn], archive.parent_path(), trace);
    turn = 1 - turn;
    ready.calls.floor = TracedCalls::onFolder(ready.floor[turn], archive.parent_path(), trace);
}

const PreparedImport& preparedImport() {
    static const PreparedImport ready = [] {
        PreparedImport made;
        try {
            prepareImport(made);
        } catch (const std::exception& error) {
            made.problem = error.what();
        }
        return made;
    }();
    return ready;
}

template <bool Floor>
void measureImport(benchmark::State& state) {
    const PreparedImport& ready = preparedImport();
    if (!ready.problem.empty()) {
        state.SkipWithError(ready.problem.c_str());
        return;
    }
    try {
        std::size_t turn = nextTurn(LargeRomFiles::ofThisRun().importedArchive());
        for (auto _ : state) {
            if (ChildProcess::run(Floor ? ready.floor[turn] : ready.cli[turn]).exitCode != ExitCode::Done) {
                state.SkipWithError("the import failed");
                break;
            }
            turn = 1 - turn;
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

namespace CliProcessBenchmarks {

ImportCalls importCalls() {
    return preparedImport().calls;
}

void registerAll() {
    using BenchRun::Clock;
    BenchRun::add(Routes, measureCommand<Command::Routes, false>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(RoutesFloor, measureCommand<Command::Routes, true>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(Show, measureCommand<Command::Show, false>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(ShowFloor, measureCommand<Command::Show, true>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(Find, measureCommand<Command::Find, false>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(FindFloor, measureCommand<Command::Find, true>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(Diff, measureCommand<Command::Diff, false>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(DiffFloor, measureCommand<Command::Diff, true>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(Export, measureCommand<Command::Export, false>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(ExportFloor, measureCommand<Command::Export, true>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(Import, measureImport<false>, benchmark::kMicrosecond, Clock::Wall);
    BenchRun::add(ImportFloor, measureImport<true>, benchmark::kMicrosecond, Clock::Wall);
}

} // namespace CliProcessBenchmarks

} // namespace fernwick
