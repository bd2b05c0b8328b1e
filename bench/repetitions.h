// How the benchmark programs repeat their runs: nine repetitions of each benchmark taking
// turns, and the best time of each (and every repetition's counters) kept for the figures
// printed at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Starts Google Benchmark with nine repetitions that take turns unless the command line
// says otherwise (later flags win). False, after reporting it, when the command line holds
// an argument that is no flag of Google Benchmark's.
inline bool InitializeRepetitions(int argc, char** argv)
{
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=9"),
                               const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// Keeps the best time of each benchmark over its repetitions: the repetitions take turns,
// so a busy spell of the machine weighs on every benchmark alike. Keeps each repetition's
// counters too.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (!times.count(name) || time < times[name]) times[name] = time;
            for (const auto& [counter, value] : run.counters) counts[name][counter].push_back(value.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The values a counter of a benchmark took, a repetition each; none when it did not run.
    std::vector<double> Counts(const std::string& benchmark, const std::string& counter) const
    {
        auto found = counts.find(benchmark);
        if (found == counts.end()) return {};
        auto values = found->second.find(counter);
        return values == found->second.end() ? std::vector<double>{} : values->second;
    }

    std::map<std::string, double> times;

private:
    std::map<std::string, std::map<std::string, std::vector<double>>> counts;
};

// The middle value, or the mean of the two middle ones; `values` is not empty.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}
