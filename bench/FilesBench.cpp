// A month of movement (30 days x 300 coupons x 5 items) on the virtual printer, then the time
// to write each fiscal file from it against the time to read the same rows with plain SQLite,
// and the peak memory each takes (VmHWM after resetting it, in KiB).
//
// The memory is built once through the C API in a folder under TOLVO_BENCH_DIR (else the
// current directory) and removed at the end.
#include "emulator/include/tolvo.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kDays = 30, kCoupons = 300, kItems = 5;

// Peak resident memory since the last reset, in KiB; resetting lets each run show its own.
void resetPeak() {
    malloc_trim(0); // what earlier runs freed no longer counts as resident
    std::ofstream("/proc/self/clear_refs") << "5";
}

long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct Month {
    fs::path folder;
    std::string first, last; // ddmmyy of the first and last movement day
    int month = 0, year = 0;
    bool ok = false;
};

// Days from the 1st of the latest 31-day month that ended before today, to today: the 30 days
// of movement then lie in one calendar month, as Sintegra takes them.
int64_t daysBack() {
    using namespace std::chrono;
    const year_month_day now{floor<days>(system_clock::now())};
    year_month m = year_month{now.year(), now.month()} - months{1};
    while ((year_month_day_last{m.year(), month_day_last{m.month()}}.day()) != day{31})
        m -= months{1};
    return (sys_days{now} - sys_days{year_month_day{m / 1}}).count();
}

void writeIni(int day) {
    static const int64_t back = daysBack();
    std::ofstream("Tolvo.ini") << "[Sistema]\nPorta=EMULADOR\nPathRFD=rfd\n[Emulador]\nMemoria=bench.sqlite\n"
                                  "Sincronizar=0\nAjusteRelogio="
                               << (int64_t(day) - back) * 86400 + 3600 << "\n";
}

std::string today() {
    char date[11] = "          ", time[11] = "          ";
    Tolvo_DataHoraImpressora(date, time);
    const std::string d(date); // dd/mm/yyyy
    return d.substr(0, 2) + d.substr(3, 2) + d.substr(8, 2);
}

Month &month() {
    static Month m = [] {
        Month m;
        const char *base = std::getenv("TOLVO_BENCH_DIR");
        m.folder =
            fs::absolute(fs::path(base && *base ? base : ".") / ("tolvo-files-" + std::to_string(getpid())));
        fs::remove_all(m.folder);
        fs::create_directories(m.folder);
        fs::current_path(m.folder);
        std::atexit([] {
            std::error_code ec;
            fs::current_path(month().folder.parent_path(), ec);
            fs::remove_all(month().folder, ec);
        });
        writeIni(0);
        if (Tolvo_AbrePortaSerial() != 1)
            return m;
        const char *const rates[] = {"01", "FF", "II", "NN", "01"};
        for (int day = 0; day < kDays; ++day) {
            writeIni(day);
            if (day == 0)
                m.first = today();
            m.last = today();
            for (int c = 0; c < kCoupons; ++c) {
                if (Tolvo_AbreCupom(nullptr) != 1)
                    return m;
                for (int i = 0; i < kItems; ++i) {
                    const std::string code = std::to_string(7891000 + (c * kItems + i) % 400);
                    Tolvo_VendeItem(code.c_str(), "Produto de venda", rates[i], "I", "1", 2, "2,50", "", "");
                }
                if (Tolvo_FechaCupomResumido("Dinheiro", "") != 1)
                    return m;
            }
            if (Tolvo_ReducaoZ("", "") != 1)
                return m;
        }
        m.month = std::stoi(m.last.substr(2, 2));
        m.year = 2000 + std::stoi(m.last.substr(4, 2));
        m.ok = true;
        return m;
    }();
    return m;
}

// The baseline: every document of the month with its items and payments, read with SQLite.
void PlainSqliteRead(benchmark::State &state) {
    if (!month().ok)
        return state.SkipWithError("the month of movement could not be made");
    sqlite3 *db = nullptr;
    sqlite3_open_v2((month().folder / "bench.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char *const queries[] = {
        "SELECT coo, ccf, gnf, grg, cdc, crz, kind, at, opened, gross, total, subtotal, disc, surch, "
        "cancelled, "
        "customer_id, customer_name, customer_address FROM document ORDER BY coo",
        "SELECT d.coo, d.ccf, d.at, d.cancelled, i.n, i.code, i.descr, i.qty, i.unit, i.gross, i.disc, "
        "i.surch, "
        "i.slot, i.totalizer, i.cancelled FROM document d JOIN document_item i ON i.doc = d.id ORDER BY "
        "d.coo, i.n",
        "SELECT d.coo, d.ccf, d.gnf, d.kind, d.cancelled, p.seq, p.method, p.name, p.amount FROM document d "
        "JOIN document_payment p ON p.doc = d.id ORDER BY d.coo, p.seq"};
    int64_t rows = 0;
    for (auto _ : state) {
        resetPeak();
        for (const char *q : queries) {
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db, q, -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0, n = sqlite3_column_count(st); c < n; ++c)
                    benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                ++rows;
            }
            sqlite3_finalize(st);
        }
        state.counters["peak_KiB"] = double(peakKiB());
    }
    state.counters["rows"] = double(rows) / double(state.iterations());
    sqlite3_close(db);
}
BENCHMARK(PlainSqliteRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void run(benchmark::State &state, const std::function<int32_t()> &write) {
    if (!month().ok)
        return state.SkipWithError("the month of movement could not be made");
    for (auto _ : state) {
        resetPeak();
        if (write() != 1)
            return state.SkipWithError("the file was not written");
        state.counters["peak_KiB"] = double(peakKiB());
    }
}

void RfdMonth(benchmark::State &state) {
    run(state, [] { return RFD_ConvertedaMFDData(month().first.c_str(), month().last.c_str()); });
}
BENCHMARK(RfdMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

void RfdOneDay(benchmark::State &state) {
    run(state, [] { return RFD_ConvertedaMFD("15"); });
}
BENCHMARK(RfdOneDay)->Unit(benchmark::kMillisecond)->UseRealTime();

void SintegraMonth(benchmark::State &state) {
    run(state, [] {
        return Tolvo_RelatorioSintegraMFD(28, "Sintegra.txt", std::to_string(month().month).c_str(),
                                          std::to_string(month().year).c_str(), "LMN", "Rua Principal", "0",
                                          "sala 210", "Centro", "Vilamar", "01001000", "30405060", "30405060",
                                          "Fulano");
    });
}
BENCHMARK(SintegraMonth)->Unit(benchmark::kMillisecond)->UseRealTime();

void SpedMonth(benchmark::State &state) {
    static const bool downloaded = Tolvo_DownloadMFD("mfd.txt", "0", "", "", "") == 1;
    const char *profile = state.range(0) == 0 ? "A" : "B";
    const std::string from = month().first.substr(0, 4) + "20" + month().first.substr(4, 2);
    const std::string to = month().last.substr(0, 4) + "20" + month().last.substr(4, 2);
    run(state, [&] {
        return downloaded ? Tolvo_GeraRegistrosSpedMFD("mfd.txt", "sped.txt", from.c_str(), to.c_str(),
                                                       profile, "", "", "1,65", "7,60")
                          : 0;
    });
}
BENCHMARK(SpedMonth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
