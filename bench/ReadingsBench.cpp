// The console's own costs, each against the plain thing it is built on, printed side by side
// at the end of the run:
// - the serial capture of a 100,000-line reading shown in a reading's memo (read, cut into
//   lines, drawn), against reading the same file into memory;
// - start-up, from exec to the main window shown with every hidden dialog made, against a
//   bare Qt main window started the same way (both in startup_probe), in real time and in the
//   CPU time the started program used;
// - the same start-up against a plain Qt window that only looks like the console's (its menus
//   and status panels with their texts). The bare window draws no text, so the first pair
//   also carries what any window with these menus pays for its fonts, shaping and glyphs; the
//   second is what the console itself adds: the library bound, its actions, its hidden
//   dialogs.
// Run with --benchmark_repetitions=N to compare medians.
#include "base/ExeDir.h"
#include "bench/PairReporter.h"
#include "dialogs/readings/CaptureMemo.h"
#include "dialogs/readings/SerialCapture.h"
#include "forms/Application.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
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

void StartupPlainLookAlike(benchmark::State &state) {
    startProbe(state, "plain");
}
BENCHMARK(StartupPlainLookAlike)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::PairReporter reporter({
        {"capture view vs plain read", "ShowSerialCapture100kLines", "PlainReadOfTheCapture", "<= 3x"},
        {"start-up vs bare main window", "StartupConsole", "StartupBareMainWindow", "<= 1.3x"},
        {"start-up vs plain Qt look-alike", "StartupConsole", "StartupPlainLookAlike", "<= 1.1x"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
