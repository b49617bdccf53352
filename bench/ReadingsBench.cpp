// The console's own costs, each against the plain thing it is built on:
// - the serial capture of a 100,000-line reading shown in a memo, against reading the same
//   file into memory (and, for scale, against putting its raw text into a memo in one go);
// - start-up, from exec to the main window shown with every hidden dialog made, against a
//   bare Qt main window started the same way (both in startup_probe).
#include "base/ExeDir.h"
#include "dialogs/readings/SerialCapture.h"
#include "forms/Application.h"

#include <QPlainTextEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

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

void ShowSerialCapture100kLines(benchmark::State &state) {
    writeCapture();
    for (auto _ : state) {
        QPlainTextEdit memo;
        benchmark::DoNotOptimize(dialogs::ShowSerialCapture(&memo));
        if (memo.blockCount() < kCaptureLines)
            state.SkipWithError("lines missing");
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

void PlainReadIntoAMemo(benchmark::State &state) {
    writeCapture();
    for (auto _ : state) {
        QPlainTextEdit memo;
        memo.setPlainText(QString::fromLatin1(readWhole(dialogs::captureFile())));
        benchmark::DoNotOptimize(memo.blockCount());
    }
    std::remove(dialogs::captureFile().c_str());
}
BENCHMARK(PlainReadIntoAMemo)->Unit(benchmark::kMillisecond);

// From exec to the main window shown: the probe program started as a fresh process, waited
// for until it ends, which it does once its window is on screen.
void startProbe(benchmark::State &state, const char *kind) {
    const std::string probe = base::exeDir() + "/startup_probe";
    char *args[] = {const_cast<char *>(probe.c_str()), const_cast<char *>(kind), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, probe.c_str(), nullptr, nullptr, args, environ) != 0) {
            state.SkipWithError("the probe did not start");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the probe failed");
            break;
        }
    }
}

void StartupConsole(benchmark::State &state) {
    startProbe(state, "console");
}
BENCHMARK(StartupConsole)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartupBareMainWindow(benchmark::State &state) {
    startProbe(state, "bare");
}
BENCHMARK(StartupBareMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
