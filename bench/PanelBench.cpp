// The panel against the printer it watches:
// - latency from a command committed by another process to the panel's model holding its
//   lines, over a 1,000-item coupon issued at full speed (median and worst of its commands);
// - opening the panel on a tape of 1,000,000 lines, shown at its end.
// Runs in the folder in TOLVO_BENCH_DIR, else the current directory.
#include "emulator/include/tolvo.h"
#include "emulator/memory/Settings.h"
#include "emulator/memory/Store.h"
#include "panel/Open.h"
#include "panel/PanelWindow.h"
#include "panel/PrinterWatch.h"
#include "panel/RollModel.h"
#include "panel/RollView.h"

#include <QApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// CommitToPanel subtracts a stamp taken in the seller from one taken here and divides by 1e6 to
// get milliseconds.
int64_t nowNs() {
    // CLOCK_MONOTONIC: one clock for both processes
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A fresh folder for one benchmark, removed afterwards; it becomes the working directory.
class Scratch {
public:
    // The folder is named after this process's id and made absolute before the working directory
    // changes, so file() still names it afterwards. A leftover folder of that name is wiped first.
    // Tolvo.ini is written with the given text, even when it is empty.
    explicit Scratch(const std::string &ini) : previous_(fs::current_path()) {
        const char *base = std::getenv("TOLVO_BENCH_DIR");
        path_ =
            fs::absolute(fs::path(base && *base ? base : ".") / ("panel-bench-" + std::to_string(getpid())));
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::current_path(path_);
        std::ofstream("Tolvo.ini") << ini;
    }
    ~Scratch() {
        // The previous directory is restored before the removal, so the process is not left
        // standing in a deleted directory.
        fs::current_path(previous_);
        fs::remove_all(path_);
    }
    std::string file(const char *name) const { return (path_ / name).string(); }

private:
    fs::path previous_, path_;
};

// Written raw through the pipe by the seller, a copy of this same program, and recorded in the
// same shape for model arrivals, so the two lastLine values compare directly.
struct Commit {
    int64_t at, lastLine; // when the command answered, the tape's last line then
};

// The other process: a 1,000-item coupon at full speed, one Commit per command on fd.
int seller(int fd) {
    // Each failure has its own exit code: 2 when the port does not open, 3 when the store does not
    // open, 1 when a command or a pipe write fails. The parent only checks for 0.
    if (Tolvo_AbrePortaSerial() != 1)
        return 2;
    memory::Refusal refusal;
    std::string why;
    // Opens the memory named by the Tolvo.ini in the working directory, only to read the tape's
    // last line after each command.
    auto store = memory::Store::open(memory::memoryPath(memory::iniHere()), ecf::factoryState(),
                                     memory::Sync::Full, refusal, why);
    if (!store)
        return 3;
    // A command is accepted when it returns 1 or -27. The time is stamped as soon as the command
    // returns, before the tape's end is read.
    auto tell = [&](int32_t rc) {
        Commit c{nowNs(), 0};
        store->tapeLast(c.lastLine);
        return (rc == 1 || rc == -27) && write(fd, &c, sizeof c) == ssize_t(sizeof c);
    };
    bool ok = tell(Tolvo_AbreCupom(nullptr));
    // Stops at the first failure, so a failed run sends fewer than the 1,002 records the parent
    // demands.
    for (int i = 0; ok && i < 1000; ++i)
        ok = tell(Tolvo_VendeItem("7891234567890", "Produto de Venda", "01", "I", "1", 2, "1,00", "", ""));
    ok = ok && tell(Tolvo_FechaCupomResumido("Dinheiro", "OBRIGADA"));
    Tolvo_FechaPortaSerial();
    return ok ? 0 : 1;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[size_t(p * double(v.size() - 1) + 0.5)];
}

void CommitToPanel(benchmark::State &state) {
    // Argument 1 writes Sincronizar=1, argument 0 writes Sincronizar=0.
    const std::string sync = state.range(0) != 0 ? "1" : "0";
    Scratch scratch("");
    std::vector<double> latencies;
    int run = 0;
    for (auto _ : state) {
        // Each iteration gets a fresh memory file, so no run starts on an earlier run's tape.
        const std::string mem = "mem-" + std::to_string(++run) + ".sqlite";
        std::ofstream("Tolvo.ini") << "[Emulador]\nMemoria=" << mem << "\nSincronizar=" << sync << "\n";
        QString error;
        auto watch = panel::openWatch(scratch.file(mem.c_str()), memory::iniHere(), error);
        if (!watch) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        std::vector<Commit> arrivals; // when the model came to hold each new end of the tape
        // Connected before start(), so no insertion is missed. Each arrival pairs its time with
        // the model's newest line.
        QObject::connect(&watch->roll(), &QAbstractItemModel::rowsInserted, [&] {
            arrivals.push_back({nowNs(), watch->roll().last()});
        });
        watch->start();
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t child = fork();
        // The child puts the write end on descriptor 3 without close-on-exec, because main hands
        // descriptor 3 to seller. When pipe2 already returned 3, only the flag is cleared, since
        // dup2 onto itself would leave close-on-exec set.
        if (child == 0) {
            // Only the printer's C API here: the program is about to exec itself as the seller.
            if (fds[1] == 3)
                fcntl(3, F_SETFD, 0);
            else
                dup2(fds[1], 3);
            execl("/proc/self/exe", "panel_bench", "--vendedor", static_cast<char *>(nullptr));
            // Reached only when exec fails. _exit skips the destructors and exit handlers
            // inherited from the parent.
            _exit(127);
        }
        // The parent drops its write end and reads without blocking, so Qt events keep being
        // processed while it polls.
        close(fds[1]);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::vector<Commit> commits;
        bool done = false;
        int status = 0;
        auto caughtUp = [&] {
            return commits.empty() ||
                   (!arrivals.empty() && arrivals.back().lastLine >= commits.back().lastLine);
        };
        // Runs until the seller has exited and the model holds the last committed line. Events are
        // handled in slices of at most 2 ms, during which rowsInserted records arrivals.
        while (!done || !caughtUp()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            Commit c;
            while (read(fds[0], &c, sizeof c) == ssize_t(sizeof c))
                commits.push_back(c);
            if (!done && waitpid(child, &status, WNOHANG) == child)
                done = true;
        }
        close(fds[0]);
        // 1,002 records: the coupon's opening, its 1,000 items and its closing.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || commits.size() != 1002) {
            state.SkipWithError("the seller failed");
            return;
        }
        // A commit's latency runs from its stamp to the first arrival whose line reaches it. For
        // example, committed at 10.0 ms and first seen at 12.5 ms gives 2.5.
        for (const auto &c : commits) {
            const auto seen = std::find_if(arrivals.begin(), arrivals.end(),
                                           [&](const Commit &a) { return a.lastLine >= c.lastLine; });
            latencies.push_back(double(seen->at - c.at) / 1e6);
        }
    }
    // Taken over the commits of all iterations together, not per iteration.
    state.counters["median_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["worst_ms"] = percentile(latencies, 1.0);
}
BENCHMARK(CommitToPanel)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("sync")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void OpenMillionLineTape(benchmark::State &state) {
    // The tape is filled outside the timing: 1,000,000 lines, twenty to a COO, the first of each
    // twenty in bold, each padded to 48 columns.
    Scratch scratch("[Emulador]\nMemoria=mem.sqlite\n");
    {
        memory::Refusal refusal;
        std::string why;
        // The store is opened only to create the memory. The fill then writes into its tape table
        // through a plain SQLite connection.
        memory::Store::open(scratch.file("mem.sqlite"), ecf::factoryState(), memory::Sync::Full, refusal,
                            why);
        sqlite3 *db = nullptr;
        sqlite3_open(scratch.file("mem.sqlite").c_str(), &db);
        const char *fill =
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
            "INSERT INTO tape(id, coo, at, bold, line) SELECT i, (i - 1) / 20 + 1, "
            "'2026-12-14 08:00:00', (i - 1) % 20 = 0, printf('%-48s', 'PRODUTO ' || i) FROM n";
        const bool ok = sqlite3_exec(db, fill, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!ok) {
            state.SkipWithError("cannot fill the tape");
            return;
        }
    }
    for (auto _ : state) {
        QString error;
        auto watch = panel::openWatch(scratch.file("mem.sqlite"), memory::iniHere(), error);
        panel::PanelWindow window(*watch, "mem.sqlite");
        window.resize(520, 860);
        watch->start();
        window.show();
        QCoreApplication::processEvents();
        const QWidget *vp = window.rolo->viewport();
        // The row two pixels above the viewport's bottom must be 999,999, the last of the
        // zero-based rows, so the window has to open already scrolled to the end.
        if (window.rolo->indexAt(QPoint(vp->width() / 2, vp->height() - 2)).row() != 999'999)
            state.SkipWithError("not at the end");
    }
}
BENCHMARK(OpenMillionLineTape)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    // Started with --vendedor, the program is the seller child and writes to descriptor 3.
    if (argc == 2 && std::strcmp(argv[1], "--vendedor") == 0)
        return seller(3);
    // Qt's platform defaults to offscreen unless one is already set, so the benchmark runs without
    // a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
