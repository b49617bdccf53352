#pragma once
// The usual console report of a benchmark run, then each pair on one line: ours, the limit it
// is measured against, and how far apart, in real and CPU time. A benchmark may stand in its
// CPU time with a counter "cpu_ms" (the CPU a child process used). With repetitions the median
// stands for the benchmark.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Pair {
    const char *what, *ours, *limit, *goal;
};

class PairReporter : public benchmark::ConsoleReporter {
public:
    explicit PairReporter(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            Figures &f = figures_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration && f.fromMedian)
                continue;
            f.fromMedian = run.run_type == Run::RT_Aggregate;
            f.real = run.GetAdjustedRealTime();
            f.unit = benchmark::GetTimeUnitString(run.time_unit);
            const auto cpu = run.counters.find("cpu_ms");
            f.cpu = cpu != run.counters.end() ? double(cpu->second) : run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %5s %10s %10s %7s   %10s %10s %7s   %s\n", "Pair", "unit", "real", "limit",
                    "ratio", "cpu", "limit", "ratio", "goal");
        for (const Pair &p : pairs_)
            print(p);
    }

private:
    struct Figures {
        double real = 0, cpu = 0;
        const char *unit = "";
        bool fromMedian = false;
    };
    // Both of a pair are given in the same unit.
    void print(const Pair &p) {
        const auto a = figures_.find(p.ours), b = figures_.find(p.limit);
        if (a == figures_.end() || b == figures_.end())
            return;
        const Figures &x = a->second, &y = b->second;
        std::printf("%-40s %5s %10.2f %10.2f %6.2fx   %10.2f %10.2f %6.2fx   %s\n", p.what, x.unit, x.real,
                    y.real, x.real / y.real, x.cpu, y.cpu, x.cpu / y.cpu, p.goal);
    }
    std::vector<Pair> pairs_;
    std::map<std::string, Figures> figures_;
};

} // namespace bench
