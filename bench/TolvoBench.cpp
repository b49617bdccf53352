// Items per second of a 1,000-item coupon on the virtual printer (synced and not), and for comparison the
// raw rate of single-row commits SQLite reaches with the same settings on the same file
// system (the folder in TOLVO_BENCH_DIR, else the current directory). Then one item sold with
// the sync off against one row inserted in a transaction of its own on the same memory, the
// two printed side by side at the end.
#include "bench/PairReporter.h"
#include "emulator/include/tolvo.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <thread>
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

// The printer reads Tolvo.ini again while it may still change within the file system's clock
// step; a POS's ini is older than that, so the benchmarks let it settle first.
void writeIni(const std::string &text) {
    std::ofstream("Tolvo.ini") << text;
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
}

// Argument 1: every command synced to disk (the default); 0: Sincronizar=0, the printer's
// own cost without the disk.
void CouponOf1000Items(benchmark::State &state) {
    Scratch scratch;
    writeIni(std::string("[Emulador]\nMemoria=bench.sqlite\n") + (state.range(0) ? "" : "Sincronizar=0\n"));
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

// One item of a long coupon with the sync off: the printer's own cost per command (CPU time).
// A new coupon every 1,000 items, outside the timing.
void OneItemSyncOff(benchmark::State &state) {
    Scratch scratch;
    writeIni("[Emulador]\nMemoria=bench.sqlite\nSincronizar=0\n");
    if (Tolvo_AbrePortaSerial() != 1 || Tolvo_AbreCupom(nullptr) != 1) {
        state.SkipWithError("the printer did not open a coupon");
        return;
    }
    int sold = 0;
    for (auto _ : state) {
        if (sold == 1000) {
            state.PauseTiming();
            Tolvo_FechaCupomResumido("Dinheiro", "");
            Tolvo_AbreCupom(nullptr);
            sold = 0;
            state.ResumeTiming();
        }
        if (Tolvo_VendeItem("7891234567890", "Produto de Venda", "01", "I", "1", 2, "1,00", "", "") != 1) {
            state.SkipWithError("VendeItem refused");
            break;
        }
        ++sold;
    }
    Tolvo_FechaCupomResumido("Dinheiro", "");
    Tolvo_FechaPortaSerial();
}
BENCHMARK(OneItemSyncOff)->Unit(benchmark::kMicrosecond);

// The limit of the pair above: one row inserted in a transaction of its own, into the detail
// tape of a memory the printer made, opened with the printer's settings for Sincronizar=0.
void SqliteInsertSyncOff(benchmark::State &state) {
    Scratch scratch;
    writeIni("[Emulador]\nMemoria=bench.sqlite\nSincronizar=0\n");
    if (Tolvo_AbrePortaSerial() != 1 || Tolvo_FechaPortaSerial() != 1) {
        state.SkipWithError("the printer did not make its memory");
        return;
    }
    sqlite3 *db = nullptr;
    sqlite3_open("bench.sqlite", &db);
    sqlite3_exec(db, "PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_stmt *begin = nullptr, *insert = nullptr, *commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO tape(coo, at, bold, line) VALUES(1, '2026-12-14 10:00:00', 0, ?)", -1,
                       &insert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    const std::string line = "001 7891234567890 Produto de Venda 1UN X 1,00 I1 1,00";
    for (auto _ : state) {
        sqlite3_bind_blob(insert, 1, line.data(), int(line.size()), SQLITE_STATIC);
        for (sqlite3_stmt *st : {begin, insert, commit}) {
            if (sqlite3_step(st) != SQLITE_DONE)
                state.SkipWithError("insert failed");
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt *st : {begin, insert, commit})
        sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(SqliteInsertSyncOff)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    bench::PairReporter reporter({
        {"item (sync off) vs one row insert", "OneItemSyncOff", "SqliteInsertSyncOff", "<= 3x"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
