// fernwick_bench: measures start-up, a route load, a route save (to an
// archive, and to a ROM with the Pokédex rebuilt), a typed key,
// the peak memory of the program and a route loaded from a large ROM (and,
// when the command line is built, its routes, show, find, diff, export and
// import, each a process of its own), each
// against its floor in the same run, and prints the ratios with their goals.
//
//   fernwick_bench [--quick] [--ratios_out=FILE] [Google Benchmark options]
//
// --quick runs every benchmark briefly, for CI; --ratios_out writes the final
// table as JSON. --benchmark_out=FILE --benchmark_out_format=json writes every
// benchmark's own figures.

#include "bench/ArchiveBenchmarks.h"
#include "bench/BenchRun.h"
#include "bench/LargeRomBenchmarks.h"
#include "bench/MachineDescription.h"
#include "bench/PeakMemory.h"
#include "bench/PokedexSaveBenchmarks.h"
#include "bench/RatioTable.h"
#include "bench/TypeAheadBenchmarks.h"
#include "bench/WindowBenchmarks.h"
#include "ui/app/mMain.h"

#ifdef FERNWICK_BENCH_CLI
#include "bench/CliProcessBenchmarks.h"
#endif

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace fernwick;

namespace {

constexpr std::string_view QuickOption = "--quick";
constexpr std::string_view RatiosOutOption = "--ratios_out=";
constexpr const char* Method =
    "Times are CPU time per step, the fastest of the repetitions (wall-clock time for the "
    "save, which waits for the disk's flush, and for every command line row, each a whole "
    "process of fernwick-cli against a plain C program doing the same file work and printing "
    "the same bytes); memory is the peak resident set (VmHWM) of a fresh process, the median "
    "of its runs; the calls are every system call on the archive and its journal, as strace "
    "counts them.";

struct Options {
    bool quick = false;
    std::string ratiosOut;
    std::vector<std::string> benchmarkArguments; // the rest, for Google Benchmark
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == QuickOption)
            options.quick = true;
        else if (argument.starts_with(RatiosOutOption))
            options.ratiosOut = argument.substr(RatiosOutOption.size());
        else
            options.benchmarkArguments.emplace_back(argument);
    }
    return options;
}

Comparison timed(const BenchRun::Reporter& reporter, std::string title, std::string key,
                 std::optional<double> goal, const char* measured, const char* floor,
                 BenchRun::Clock clock = BenchRun::Clock::Cpu) {
    return {std::move(title),
            std::move(key),
            goal,
            Comparison::Unit::Seconds,
            reporter.secondsPerIteration(measured, clock),
            reporter.secondsPerIteration(floor, clock)};
}

// "4,692 bytes": the counts of the titles, readable at a glance.
std::string bytesText(std::optional<std::uint64_t> bytes) {
    if (!bytes)
        return "? bytes";
    const std::string digits = std::to_string(*bytes);
    // Appended one by one: GCC 12 at -O3 reports a false overlap in an insert.
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    text += *bytes == 1 ? " byte" : " bytes";
    return text;
}

std::string largeRomTitle() {
    const LargeRomBenchmarks::BytesRead bytes = LargeRomBenchmarks::bytesRead();
    return "Open a ROM, its archive past 64 MiB, load one route (reads " + bytesText(bytes.rom) +
           "; the plain reads " + bytesText(bytes.floor) + ")";
}

#ifdef FERNWICK_BENCH_CLI
// The command line as a user runs it, each command a process of its own
// against the plain C program of its floor, on the wall clock; and the
// import's system calls on the archive and its journal, as strace sees them.
void addCommandLineComparisons(const BenchRun::Reporter& reporter,
                               std::vector<Comparison>& comparisons) {
    namespace Cli = CliProcessBenchmarks;
    const auto row = [&](std::string title, std::string key, double goal, const char* measured,
                         const char* floor) {
        comparisons.push_back(timed(reporter, std::move(title), std::move(key), goal, measured, floor,
                                    BenchRun::Clock::Wall));
    };
    row("fernwick-cli routes of a ROM, archive past 64 MiB (process)", "routes", 1.5, Cli::Routes,
        Cli::RoutesFloor);
    row("fernwick-cli show one route of that ROM (process)", "show", 1.5, Cli::Show, Cli::ShowFloor);
    row("fernwick-cli find a species in its 183 routes (process)", "find", 1.5, Cli::Find, Cli::FindFloor);
    row("fernwick-cli diff that ROM and an archive, one value apart (process)", "diff", 1.5, Cli::Diff,
        Cli::DiffFloor);
    row("fernwick-cli export its 183 routes (process)", "export", 1.5, Cli::Export, Cli::ExportFloor);
    row("fernwick-cli import a patch of all 183 routes into an archive (process)", "import", 1.5,
        Cli::Import, Cli::ImportFloor);
    const Cli::ImportCalls calls = Cli::importCalls();
    Comparison counted{"The same import's system calls on the archive and its journal (strace)",
                       "importCalls",
                       3,
                       Comparison::Unit::Calls,
                       calls.import,
                       calls.floor};
    counted.goalOn = Comparison::GoalOn::FloorPlus;
    comparisons.push_back(std::move(counted));
}
#endif

std::vector<Comparison> comparisonsOf(const BenchRun::Reporter& reporter, bool quick) {
    std::vector<Comparison> comparisons{
        timed(reporter, "Start-up: create frmMain, paint once", "startUp", 1.15,
              WindowBenchmarks::StartUp, WindowBenchmarks::StartUpFloor),
        timed(reporter, "Load one route from the archive", "load", 1.3, ArchiveBenchmarks::Load,
              ArchiveBenchmarks::LoadFloor),
        timed(reporter, "Save one route to the archive", "save", 1.2, ArchiveBenchmarks::Save,
              ArchiveBenchmarks::SaveFloor, BenchRun::Clock::Wall),
        timed(reporter, "Save Route 201 to a ROM, rebuilding the Pok\u00e9dex", "savePokedex", 1.2,
              PokedexSaveBenchmarks::Save, PokedexSaveBenchmarks::SaveFloor, BenchRun::Clock::Wall),
        timed(reporter, "One typed key in a species box", "typedKey", 2.0,
              TypeAheadBenchmarks::TypedKey, TypeAheadBenchmarks::TypedKeyFloor),
    };
    // One child at a time; three of each give a median in the full mode.
    const int runs = quick ? 1 : 3;
    comparisons.push_back({"Peak memory after start-up", "peakMemory", 1.05, Comparison::Unit::KiB,
                           PeakMemory::measure(PeakMemory::Start::Program, runs),
                           PeakMemory::measure(PeakMemory::Start::FloorWindow, runs)});
    comparisons.push_back(timed(reporter, largeRomTitle(), "largeRomLoad", 1.5,
                                LargeRomBenchmarks::Load, LargeRomBenchmarks::LoadFloor));
#ifdef FERNWICK_BENCH_CLI
    addCommandLineComparisons(reporter, comparisons);
#endif
    return comparisons;
}

} // namespace

int main(int argc, char** argv) {
    // The windows are measured offscreen unless a platform was chosen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1) {
        if (const std::optional<PeakMemory::Start> start = PeakMemory::childStart(argv[1]))
            return PeakMemory::runChild(*start, argc, argv);
    }

    QApplication application(argc, argv); // takes Qt's own options out of argv
    // The windows measured here open archives; their recent files stay out of
    // the user's own settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    PrepareApplication();
    const Options options = readOptions(argc, argv);

    std::vector<std::string> arguments =
        BenchRun::benchmarkArguments(argv[0], options.quick, options.benchmarkArguments);
    std::vector<char*> benchmarkArgv;
    for (std::string& argument : arguments)
        benchmarkArgv.push_back(argument.data());
    int benchmarkArgc = static_cast<int>(benchmarkArgv.size());
    benchmark::Initialize(&benchmarkArgc, benchmarkArgv.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, benchmarkArgv.data()))
        return 2;

    WindowBenchmarks::registerAll();
    ArchiveBenchmarks::registerAll();
    PokedexSaveBenchmarks::registerAll();
    TypeAheadBenchmarks::registerAll();
    LargeRomBenchmarks::registerAll();
#ifdef FERNWICK_BENCH_CLI
    CliProcessBenchmarks::registerAll();
#endif
    BenchRun::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::vector<Comparison> comparisons = comparisonsOf(reporter, options.quick);
    const std::string machine = MachineDescription::ofThisMachine();
    std::cout << "\nMachine: " << machine << "\n\n"
              << RatioTable::plainText(comparisons) << "\nAs Markdown:\n\n"
              << "Measured on " << machine << ". " << Method << "\n\n"
              << RatioTable::markdown(comparisons);
    for (const auto& [name, error] : reporter.errors())
        std::cerr << name << " failed: " << error << "\n";

    if (!options.ratiosOut.empty()) {
        std::ofstream out(options.ratiosOut);
        out << RatioTable::json(comparisons, machine);
        if (!out) {
            std::cerr << "cannot write " << options.ratiosOut << "\n";
            return 1;
        }
    }
    // The figures are not judged here; a ratio that could not be measured is.
    for (const Comparison& comparison : comparisons) {
        if (!comparison.isComplete())
            return 1;
    }
    return 0;
}
