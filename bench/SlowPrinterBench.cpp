// A slow printer's pace against what was set: each item of a coupon timed from the caller's side
// and set against the latency plus its printed lines at the set speed (the lines counted on the
// detail tape). "ratio" is measured over set; the goal is within 10 %.
#include "emulator/include/tolvo.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int64_t tapeLines(sqlite3 *db) {
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM tape", -1, &st, nullptr);
    const int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// Arguments: lines per second, latency in milliseconds.
void SlowItem(benchmark::State &state) {
    const fs::path previous = fs::current_path(),
                   folder = fs::temp_directory_path() / ("tolvo-slow-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    const int64_t lps = state.range(0), latency = state.range(1);
    std::ofstream("Tolvo.ini") << "[Emulador]\nMemoria=bench.sqlite\nSincronizar=0\nLinhasPorSegundo=" << lps
                               << "\nLatencia=" << latency << "\n";
    std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // the ini settles (see TolvoBench)
    sqlite3 *db = nullptr;
    if (Tolvo_AbrePortaSerial() != 1 || Tolvo_AbreCupom(nullptr) != 1 ||
        sqlite3_open("bench.sqlite", &db) != SQLITE_OK) {
        state.SkipWithError("the printer did not open a coupon");
        return;
    }
    double measured = 0, set = 0;
    for (auto _ : state) {
        const int64_t before = tapeLines(db);
        const auto t0 = std::chrono::steady_clock::now();
        Tolvo_VendeItem("7891234567890", "Produto de Venda", "01", "I", "1", 2, "1,00", "", "");
        const auto t1 = std::chrono::steady_clock::now();
        const int64_t lines = tapeLines(db) - before;
        measured += std::chrono::duration<double, std::milli>(t1 - t0).count();
        set += double(latency) + double(lines) * 1000.0 / double(lps);
    }
    state.counters["set_ms"] = set / double(state.iterations());
    state.counters["measured_ms"] = measured / double(state.iterations());
    state.counters["ratio"] = measured / set;
    sqlite3_close(db);
    Tolvo_FechaCupomResumido("Dinheiro", "");
    Tolvo_FechaPortaSerial();
    fs::current_path(previous);
    fs::remove_all(folder);
}
BENCHMARK(SlowItem)
    ->Args({20, 0})
    ->Args({10, 100})
    ->Args({100, 20})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
