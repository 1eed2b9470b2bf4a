#pragma once

// Benchmarks that take a size: each is registered at the size the command
// line gives and at twice it, and the reporter adds to the usual table how
// much each one grew from the one size to the other (x2.00 is linear).
//
//   int main(int argc, char **argv)
//   {
//       benchmark::Initialize(&argc, argv);
//       const int size = BenchGrowth::size(argc, argv, 1000, 100000);
//       BenchGrowth::registerAtTwoSizes({{"BM_Pass", BM_Pass}}, size, benchmark::kMillisecond);
//       BenchGrowth::run();
//   }
//
// A benchmark reads its size as state.range(0).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace BenchGrowth {

// The first argument left after benchmark::Initialize, when it is a number
// from 1 to most; else fallback.
inline int size(int argc, char **argv, int fallback, int most)
{
    if (argc < 2)
        return fallback;
    char *end = nullptr;
    const long value = std::strtol(argv[1], &end, 10);
    if (!end || *end != '\0' || value < 1 || value > most) {
        std::fprintf(stderr, "size %s refused (1 to %d): %d is used\n", argv[1], most, fallback);
        return fallback;
    }
    return int(value);
}

struct Pass
{
    const char *name;
    void (*function)(benchmark::State &);
};

// Registers each pass at the size and at twice it, in that order; with
// realTime set their times are wall-clock times (passes on worker threads).
inline void registerAtTwoSizes(std::initializer_list<Pass> passes, int size, benchmark::TimeUnit unit,
                               bool realTime = false)
{
    for (const Pass &pass : passes) {
        benchmark::internal::Benchmark *b = benchmark::RegisterBenchmark(pass.name, pass.function);
        b->Arg(size)->Arg(2 * size)->Unit(unit);
        if (realTime)
            b->UseRealTime();
    }
}

// The set-up of the size asked for, made when none is held or the one held
// is of another size (which goes first: one at a time). SetUp is made from
// the size and keeps it as `size`.
template <typename SetUp> SetUp *setUpOfSize(std::unique_ptr<SetUp> &held, int size)
{
    if (held && held->size != size)
        held.reset();
    if (!held)
        held = std::make_unique<SetUp>(size);
    return held.get();
}

// The console's table, then one line per benchmark run at two sizes: the
// median real time at the larger size over the one at the smaller.
class Reporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, as the library's own reporter.
    Reporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (times.find(name) == times.end())
                order.push_back(name);
            times[name][std::strtoll(run.run_name.args.c_str(), nullptr, 10)].push_back(run.GetAdjustedRealTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGrowth (median real time at twice the size over the time at the size; x2.00 is linear):\n");
        for (const std::string &name : order) {
            const std::map<long long, std::vector<double>> &sizes = times[name];
            if (sizes.size() < 2)
                continue;
            const double small = median(sizes.begin()->second);
            const double large = median(sizes.rbegin()->second);
            std::printf("  %-28s %lld -> %lld: x%.2f\n", name.c_str(), sizes.begin()->first, sizes.rbegin()->first,
                        small > 0.0 ? large / small : 0.0);
        }
        std::fflush(stdout);
    }

private:
    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::vector<std::string> order;
    std::map<std::string, std::map<long long, std::vector<double>>> times;
};

// Runs the benchmarks the command line selects with the reporter.
inline void run()
{
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace BenchGrowth
