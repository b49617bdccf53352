// The console's own costs, each against the plain thing it is built on, printed side by side
// at the end of the run:
// - the serial capture of a 100,000-line reading shown in a reading's memo (read, cut into
//   lines, drawn), against reading the same file into memory;
// - start-up, from exec to the main window shown with every hidden dialog made, against a
//   bare Qt main window started the same way (both in startup_probe), in real time and in the
//   CPU time the started program used.
// Run with --benchmark_repetitions=N to compare medians.
#include "base/ExeDir.h"
#include "dialogs/readings/CaptureMemo.h"
#include "dialogs/readings/SerialCapture.h"
#include "forms/Application.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

constexpr int kCaptureLines = 100000;

// A reading as the printer sends it: lines within the 48 columns, some emphasised.
void writeCapture() {
    std::ofstream out(dialogs::captureFile(), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < kCaptureLines; ++i) {
        if (i % 10 == 0)
            out << "\x1b"
                   "E                   TOTALIZADORES\x1b"
                   "F\n";
        else if (i % 3 == 0)
            out << "Totalizador parcial " << i << ":        " << std::string(10, '0') << "\n";
        else
            out << "Contador de redu\xe7\xf5"
                   "es Z:"
                << std::string(18, ' ') << (i % 10000) << "\n";
    }
}

std::string readWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the operator waits for: the capture read into a fresh memo and the memo drawn.
void ShowSerialCapture100kLines(benchmark::State &state) {
    writeCapture();
    QImage screen(440, 320, QImage::Format_RGB32);
    for (auto _ : state) {
        dialogs::CaptureMemo *memo = dialogs::captureMemo(nullptr, "Memo1");
        memo->resize(screen.size());
        benchmark::DoNotOptimize(dialogs::ShowSerialCapture(memo));
        memo->render(&screen);
        if (memo->lineCount() < kCaptureLines)
            state.SkipWithError("lines missing");
        delete memo;
    }
    std::remove(dialogs::captureFile().c_str());
}
BENCHMARK(ShowSerialCapture100kLines)->Unit(benchmark::kMillisecond);

void PlainReadOfTheCapture(benchmark::State &state) {
    writeCapture();
    for (auto _ : state)
        benchmark::DoNotOptimize(readWhole(dialogs::captureFile()));
    std::remove(dialogs::captureFile().c_str());
}
BENCHMARK(PlainReadOfTheCapture)->Unit(benchmark::kMillisecond);

// From exec to the main window shown: the probe program started as a fresh process, waited
// for until it ends, which it does once its window is on screen. The CPU time it used (its
// own, not this program's) is the counter cpu_ms.
void startProbe(benchmark::State &state, const char *kind) {
    const std::string probe = base::exeDir() + "/startup_probe";
    char *args[] = {const_cast<char *>(probe.c_str()), const_cast<char *>(kind), nullptr};
    double cpu = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, probe.c_str(), nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("the probe did not start");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            break;
        }
        cpu += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

void StartupConsole(benchmark::State &state) {
    startProbe(state, "console");
}
BENCHMARK(StartupConsole)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartupBareMainWindow(benchmark::State &state) {
    startProbe(state, "bare");
}
BENCHMARK(StartupBareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The usual console report, then each pair on one line: ours, the limit, and how far apart.
class PairReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions the median stands for the benchmark, else its one run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            Figures &f = figures_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration && f.fromMedian)
                continue;
            f.fromMedian = run.run_type == Run::RT_Aggregate;
            f.real = run.GetAdjustedRealTime();
            const auto cpu = run.counters.find("cpu_ms");
            f.cpu = cpu != run.counters.end() ? double(cpu->second) : run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %10s %10s %7s   %10s %10s %7s   %s\n", "Pair (ms)", "real", "limit", "ratio",
                    "cpu", "limit", "ratio", "goal");
        pair("capture view vs plain read", "ShowSerialCapture100kLines", "PlainReadOfTheCapture", "<= 3x");
        pair("start-up vs bare main window", "StartupConsole", "StartupBareMainWindow", "<= 1.3x");
    }

private:
    struct Figures {
        double real = 0, cpu = 0;
        bool fromMedian = false;
    };
    void pair(const char *what, const char *ours, const char *limit, const char *goal) {
        const auto a = figures_.find(ours), b = figures_.find(limit);
        if (a == figures_.end() || b == figures_.end())
            return;
        const Figures &x = a->second, &y = b->second;
        std::printf("%-40s %10.2f %10.2f %6.2fx   %10.2f %10.2f %6.2fx   %s\n", what, x.real, y.real,
                    x.real / y.real, x.cpu, y.cpu, x.cpu / y.cpu, goal);
    }
    std::map<std::string, Figures> figures_;
};

} // namespace

int main(int argc, char **argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
