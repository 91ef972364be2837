/*
 * Prepares the arguments of a benchmark run, registers benchmarks with an added statistic, and
 * collects their times as the library reports them. The name of that statistic links registration
 * to reporting: add computes it, and ReportRuns picks its aggregate out by the same name. Times
 * are stored in seconds, whatever unit a benchmark is shown in. secondsPerIteration reads what
 * ReportRuns has stored, so it has an answer only after the run.
 */
#include "bench/BenchRun.h"

#include <algorithm>

namespace fernwick {

namespace {

constexpr const char* Fastest = "fastest";

double secondsPerUnit(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return 1e-9;
    case benchmark::kMicrosecond:
        return 1e-6;
    case benchmark::kMillisecond:
        return 1e-3;
    case benchmark::kSecond:
        return 1.0;
    }
    return 1.0;
}

} // namespace

namespace BenchRun {

std::vector<std::string> benchmarkArguments(const std::string& program, bool quick,
                                            const std::vector<std::string>& userArguments) {
    std::vector<std::string> arguments{program};
    if (quick) {
        arguments.emplace_back("--benchmark_min_time=0.01");
        arguments.emplace_back("--benchmark_repetitions=1");
    } else {
        // Many short repetitions, the work and its floor in random turns, so
        // that each has its share of the machine's quiet moments.
        arguments.emplace_back("--benchmark_min_time=0.05");
        arguments.emplace_back("--benchmark_repetitions=30");
        arguments.emplace_back("--benchmark_enable_random_interleaving=true");
        // With this flag the reporter gets the aggregates without the single repetitions, so
        // fastest_ is filled and single_ is not.
        arguments.emplace_back("--benchmark_report_aggregates_only=true");
    }
    // Last, because the library takes the later of two equal flags: a user's
    // --benchmark_min_time=1 beats the 0.01 above.
    arguments.insert(arguments.end(), userArguments.begin(), userArguments.end());
    return arguments;
}

benchmark::internal::Benchmark* add(const char* name, void (*run)(benchmark::State&),
                                    benchmark::TimeUnit unit, Clock clock) {
    benchmark::internal::Benchmark* added = benchmark::RegisterBenchmark(name, run)->Unit(unit);
    if (clock == Clock::Wall)
        added->UseRealTime();
    // The statistic is computed for either clock's times alike.
    return added->ComputeStatistics(Fastest, [](const std::vector<double>& times) {
        // Each clock has its own minimum, so the two may come from different repetitions.
        return *std::min_element(times.begin(), times.end());
    });
}

void Reporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        // The registered name alone, without suffixes such as /real_time, so that callers can look
        // it up by the name given to add.
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            errors_[name] = run.error_message;
            continue;
        }
        const double scale = secondsPerUnit(run.time_unit);
        // The adjusted times are already per iteration, in the run's unit: 1500 microseconds times
        // 1e-6 is stored as 0.0015.
        const Times times{run.GetAdjustedCPUTime() * scale, run.GetAdjustedRealTime() * scale};
        if (run.run_type == Run::RT_Iteration)
            single_[name] = times;
        else if (run.aggregate_name == Fastest)
            fastest_[name] = times;
    }
    ConsoleReporter::ReportRuns(reports);
}

std::optional<double> Reporter::secondsPerIteration(const std::string& name, Clock clock) const {
    // One failed repetition withholds the time, even if others succeeded.
    if (errors_.contains(name))
        return std::nullopt;
    const auto on = [clock](const Times& times) {
        return clock == Clock::Cpu ? times.cpu : times.wall;
    };
    if (const auto fastest = fastest_.find(name); fastest != fastest_.end())
        return on(fastest->second);
    // Reached after a single repetition, for which the library computes no statistics.
    if (const auto single = single_.find(name); single != single_.end())
        return on(single->second);
    return std::nullopt;
}

} // namespace BenchRun

} // namespace fernwick
