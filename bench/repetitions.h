// How the benchmark programs repeat their runs: nine repetitions of each benchmark taking
// turns, and the best time of each kept for the figures printed at the end.
#pragma once

#include <benchmark/benchmark.h>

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
// so a busy spell of the machine weighs on every benchmark alike.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            if (!times.count(name) || time < times[name]) times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
