/*
 * Times the find and diff commands, and beside each a floor that does the same comparison on bare
 * bytes. The command benchmarks first run the command once and check its outcome, so that a
 * command that fails at once is not timed as a fast one. The floors look up record places and
 * field offsets before the loop, which leaves the reading and comparing to be timed. Both sides
 * take their species or files from the same helpers, so they work on the same input.
 */
#include "bench/SearchBenchmarks.h"

#include "bench/BenchRun.h"
#include "bench/LargeRomFiles.h"
#include "bench/RecordsFloor.h"
#include "cli/Console.h"
#include "cli/DiffCommand.h"
#include "cli/ExitCode.h"
#include "cli/FindCommand.h"
#include "data/files/LittleEndian.h"
#include "data/record/RouteTextFields.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fernwick {

namespace {

struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Gives the command string streams in place of the real console, so that its output is neither
// printed nor lost: the caller gets it back with the exit code. The input stream is empty, so a
// command that reads from it meets the end at once.
template <typename Arguments, typename Run>
CommandRun run(const Arguments& arguments, Run command) {
    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    const Console console{out, err, in, FileAccess::system()};
    const int exitCode = command(arguments, console);
    return {exitCode, out.str(), err.str()};
}

bool isReady(benchmark::State& state, const LargeRomFiles& files) {
    if (!files.isReady())
        state.SkipWithError("the ROM could not be written");
    // SkipWithError only marks the benchmark and does not leave the function, so callers have to
    // return on false.
    return files.isReady();
}

// The species of route B's first grass slot, which the finder looks for.
std::uint32_t soughtSpecies(const std::filesystem::path& rom) {
    const RecordsPlace place = recordsPlaceIn(rom);
    std::vector<std::uint8_t> records;
    readRecordsBare(rom, place, records);
    const auto& fields = RouteTextFields::fields();
    // The slot is looked up by its key, entry and member, so the order of the text fields does not
    // matter here.
    const auto slot = std::ranges::find_if(fields, [](const TextField& field) {
        return field.key == "land_encounters" && field.entry == 0 && field.member == "species";
    });
    if (slot == fields.end())
        throw std::logic_error("the text form has no first grass species");
    // Two offsets add up here: where route B's record starts within the bytes read, and where the
    // slot lies within a record.
    return LittleEndian::read32(records, place.rowStarts[ArchiveFile::RouteB] +
                                             static_cast<std::size_t>(slot->offset));
}

// The measured steps, each a function of its own so that an instruction count
// takes them and not the same commands run to set a benchmark up.
FERNWICK_BENCH_STEP CommandRun findStep(const FindArguments& arguments) {
    return run(arguments, runFind);
}

FERNWICK_BENCH_STEP CommandRun diffStep(const DiffArguments& arguments) {
    return run(arguments, runDiff);
}

FindArguments findArguments(const std::filesystem::path& rom, std::uint32_t species) {
    FindArguments arguments;
    arguments.file = rom;
    // The command takes the species as text, as it would be typed, so the number is passed in
    // decimal.
    arguments.species = std::to_string(species);
    return arguments;
}

void findFromCli(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    try {
        const FindArguments arguments = findArguments(files.rom(), soughtSpecies(files.rom()));
        // The exit code alone is not relied on: the output also has to contain "place", or the
        // benchmark is skipped with the command's own text as the reason.
        if (const CommandRun first = run(arguments, runFind);
            first.exitCode != ExitCode::Done || first.out.find("place") == std::string::npos) {
            state.SkipWithError(("the finder found nothing: " + first.out + first.err).c_str());
            return;
        }
        // The loop runs as often as the library decides. DoNotOptimize keeps the compiler from
        // dropping a result that nothing else uses.
        for (auto _ : state)
            benchmark::DoNotOptimize(findStep(arguments));
    } catch (const std::exception& error) {
        // An exception from the setup or a step becomes this benchmark's error, so the other
        // benchmarks still run.
        state.SkipWithError(error.what());
    }
}

// Every species box's value of every route compared with the species: the
// count of places.
FERNWICK_BENCH_STEP int findFloorStep(const std::filesystem::path& rom, const RecordsPlace& place,
                                      const std::vector<std::size_t>& speciesOffsets,
                                      std::uint32_t species, std::vector<std::uint8_t>& records) {
    // The file is read again in every iteration, because the command it is compared with also
    // starts from the file.
    readRecordsBare(rom, place, records);
    int places = 0;
    for (const std::uint64_t start : place.rowStarts) {
        // Places are counted, not routes: a route with the species in two slots adds 2.
        for (const std::size_t slot : speciesOffsets)
            places += LittleEndian::read32(records, start + slot) == species ? 1 : 0;
    }
    return places;
}

void findBare(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    try {
        const std::uint32_t species = soughtSpecies(files.rom());
        const RecordsPlace place = recordsPlaceIn(files.rom());
        std::vector<std::size_t> speciesOffsets;
        for (const TextField& field : RouteTextFields::fields()) {
            // Fields without a control are left out, so the floor compares just the species that
            // have a box.
            if (field.control && RouteTextFields::isSpecies(field))
                speciesOffsets.push_back(static_cast<std::size_t>(field.offset));
        }
        // Kept outside the loop, so the buffer is allocated in the first iteration and reused in
        // the later ones.
        std::vector<std::uint8_t> records;
        for (auto _ : state)
            benchmark::DoNotOptimize(findFloorStep(files.rom(), place, speciesOffsets, species, records));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

DiffArguments diffArguments(const LargeRomFiles& files) {
    return {files.rom(), files.changedArchive(), DsGame::Diamond}; // the archive's name says no game
}

void diffFromCli(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    const DiffArguments arguments = diffArguments(files);
    // Here Refused is the expected result, as it is how the command reports files that differ. Any
    // other code means that the setup did not give two differing files, and timing it would say
    // nothing about a real diff.
    if (const CommandRun first = run(arguments, runDiff); first.exitCode != ExitCode::Refused) {
        state.SkipWithError(("the files do not differ as they should: " + first.out + first.err).c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(diffStep(arguments));
}

// The records of both files compared route by route: the count of routes
// that differ.
FERNWICK_BENCH_STEP int diffFloorStep(const DiffArguments& files, const RecordsPlace& placeA,
                                      const RecordsPlace& placeB, std::vector<std::uint8_t>& a,
                                      std::vector<std::uint8_t>& b) {
    // Each file has a place of its own, because the records of a ROM and of an archive can start
    // at different offsets.
    readRecordsBare(files.a, placeA, a);
    readRecordsBare(files.b, placeB, b);
    int differing = 0;
    // Both places hold one start per row of the route table, so the row count of the first also
    // fits the second.
    for (std::size_t row = 0; row < placeA.rowStarts.size(); ++row) {
        // The whole record is compared as bytes, without decoding a field. A route counts once
        // however many of its bytes differ.
        const bool differs =
            std::memcmp(a.data() + placeA.rowStarts[row], b.data() + placeB.rowStarts[row], RecordLength) != 0;
        differing += differs ? 1 : 0;
    }
    return differing;
}

void diffBare(benchmark::State& state) {
    const LargeRomFiles& files = LargeRomFiles::ofThisRun();
    if (!isReady(state, files))
        return;
    try {
        const DiffArguments arguments = diffArguments(files);
        // Finding the places opens and examines both files, a cost that stays out of the timed
        // loop.
        const RecordsPlace placeA = recordsPlaceIn(arguments.a);
        const RecordsPlace placeB = recordsPlaceIn(arguments.b);
        std::vector<std::uint8_t> a;
        std::vector<std::uint8_t> b;
        for (auto _ : state)
            benchmark::DoNotOptimize(diffFloorStep(arguments, placeA, placeB, a, b));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

namespace SearchBenchmarks {

// Each command is registered next to its floor and in the same time unit, so the two figures can
// be read side by side.
void registerAll() {
    BenchRun::add(Find, findFromCli, benchmark::kMicrosecond);
    BenchRun::add(FindFloor, findBare, benchmark::kMicrosecond);
    BenchRun::add(Diff, diffFromCli, benchmark::kMicrosecond);
    BenchRun::add(DiffFloor, diffBare, benchmark::kMicrosecond);
}

} // namespace SearchBenchmarks

} // namespace fernwick
