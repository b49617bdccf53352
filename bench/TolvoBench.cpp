// Items per second of a 1,000-item coupon on the virtual printer (synced and not), and for comparison the
// raw rate of single-row commits SQLite reaches with the same settings on the same file
// system (the folder in TOLVO_BENCH_DIR, else the current directory).
#include "emulator/include/tolvo.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark, removed afterwards; it becomes the working directory.
class Scratch {
public:
    Scratch() : previous_(fs::current_path()) {
        const char *base = std::getenv("TOLVO_BENCH_DIR");
        path_ = fs::path(base && *base ? base : ".") / ("tolvo-bench-" + std::to_string(getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
        fs::current_path(path_);
    }
    ~Scratch() {
        fs::current_path(previous_);
        fs::remove_all(path_);
    }

private:
    fs::path previous_, path_;
};

// Argument 1: every command synced to disk (the default); 0: Sincronizar=0, the printer's
// own cost without the disk.
void CouponOf1000Items(benchmark::State &state) {
    Scratch scratch;
    std::ofstream("Tolvo.ini") << "[Emulador]\nMemoria=bench.sqlite\n"
                               << (state.range(0) ? "" : "Sincronizar=0\n");
    if (Tolvo_AbrePortaSerial() != 1) {
        state.SkipWithError("the printer did not open");
        return;
    }
    int64_t items = 0;
    for (auto _ : state) {
        if (Tolvo_AbreCupom(nullptr) != 1) {
            state.SkipWithError("AbreCupom refused");
            break;
        }
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(
                Tolvo_VendeItem("7891234567890", "Produto de Venda", "01", "I", "1", 2, "1,00", "", ""));
        Tolvo_FechaCupomResumido("Dinheiro", "OBRIGADA");
        items += 1000;
    }
    state.counters["items/s"] = benchmark::Counter(double(items), benchmark::Counter::kIsRate);
    Tolvo_FechaPortaSerial();
}
BENCHMARK(CouponOf1000Items)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void SqliteSingleRowCommit(benchmark::State &state) {
    Scratch scratch;
    sqlite3 *db = nullptr;
    sqlite3_open("raw.sqlite", &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE t(id INTEGER PRIMARY KEY, v BLOB)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(v) VALUES(?)", -1, &st, nullptr);
    const std::string row(64, 'x');
    int64_t commits = 0;
    for (auto _ : state) {
        sqlite3_bind_blob(st, 1, row.data(), int(row.size()), SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE)
            state.SkipWithError("insert failed");
        sqlite3_reset(st);
        ++commits;
    }
    state.counters["commits/s"] = benchmark::Counter(double(commits), benchmark::Counter::kIsRate);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(SqliteSingleRowCommit)->UseRealTime();

} // namespace
