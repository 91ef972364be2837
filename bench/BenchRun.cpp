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
        arguments.emplace_back("--benchmark_report_aggregates_only=true");
    }
    arguments.insert(arguments.end(), userArguments.begin(), userArguments.end());
    return arguments;
}

benchmark::internal::Benchmark* add(const char* name, void (*run)(benchmark::State&),
                                    benchmark::TimeUnit unit) {
    return benchmark::RegisterBenchmark(name, run)->Unit(unit)->ComputeStatistics(
        Fastest, [](const std::vector<double>& times) {
            return *std::min_element(times.begin(), times.end());
        });
}

void Reporter::ReportRuns(const std::vector<Run>& reports) {
    for (const Run& run : reports) {
        const std::string& name = run.run_name.function_name;
        if (run.error_occurred) {
            errors_[name] = run.error_message;
            continue;
        }
        const double seconds = run.GetAdjustedCPUTime() * secondsPerUnit(run.time_unit);
        if (run.run_type == Run::RT_Iteration)
            single_[name] = seconds;
        else if (run.aggregate_name == Fastest)
            fastest_[name] = seconds;
    }
    ConsoleReporter::ReportRuns(reports);
}

std::optional<double> Reporter::secondsPerIteration(const std::string& name) const {
    if (errors_.contains(name))
        return std::nullopt;
    if (const auto fastest = fastest_.find(name); fastest != fastest_.end())
        return fastest->second;
    if (const auto single = single_.find(name); single != single_.end())
        return single->second;
    return std::nullopt;
}

} // namespace BenchRun

} // namespace fernwick
