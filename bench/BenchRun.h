// One run of the benchmarks: the arguments it is given, and the time per
// iteration of every benchmark, taken from Google Benchmark's reports.
#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One step of a floor, kept a function of its own so that callgrind can count
// its instructions per call (bench/callgrind_steps.sh).
#if defined(__GNUC__)
#define FERNWICK_BENCH_STEP [[gnu::noinline]]
#elif defined(_MSC_VER)
#define FERNWICK_BENCH_STEP __declspec(noinline)
#else
#define FERNWICK_BENCH_STEP
#endif

namespace fernwick {

namespace BenchRun {

// The arguments for Google Benchmark: the program's name, then the defaults
// of the chosen mode, then the user's own arguments, which override them.
// The full mode repeats each benchmark many times, in turns with the others;
// the quick mode runs each briefly, once.
[[nodiscard]] std::vector<std::string>
benchmarkArguments(const std::string& program, bool quick,
                   const std::vector<std::string>& userArguments);

// Which time a benchmark is judged by: the processor time of this process, or
// the time on the wall clock, for work that waits for the disk (a flush), which
// takes no processor time while it waits.
enum class Clock { Cpu, Wall };

// Registers a benchmark of the program: its times shown in `unit`, its
// iterations counted until `clock` reaches the minimum time, and the fastest
// of its repetitions computed beside the mean and the median.
benchmark::internal::Benchmark* add(const char* name, void (*run)(benchmark::State&),
                                    benchmark::TimeUnit unit, Clock clock = Clock::Cpu);

// Shows the reports as the console reporter does and keeps, for every
// benchmark by its registered name, the time per iteration in seconds on both
// clocks: the fastest repetition when there are several, else the one run. A
// busy machine only ever adds time, so the fastest repetition comes nearest to
// the cost of the work itself, for the work and its floor alike.
class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override;

    [[nodiscard]] std::optional<double> secondsPerIteration(const std::string& name,
                                                            Clock clock = Clock::Cpu) const;
    // The benchmarks that stopped with an error, and why.
    [[nodiscard]] const std::map<std::string, std::string>& errors() const { return errors_; }

private:
    struct Times {
        double cpu = 0;
        double wall = 0;
    };
    std::map<std::string, Times> single_;
    std::map<std::string, Times> fastest_;
    std::map<std::string, std::string> errors_;
};

} // namespace BenchRun

} // namespace fernwick
