// A month of movement (30 days x 300 coupons x 5 items) on the virtual printer, then the time
// to write each fiscal file from it against the time to read the same rows with plain SQLite,
// and the peak memory each takes (VmHWM after resetting it, in KiB).
//
// Then one day's outputs on a long history against the same on a short one: a shop of 300
// coupons x 5 items a day for 400 days and for 3 days, both ending on the same day. A day's
// tape must cost what it costs on a new printer, however long the tape before it.
//
// The memories are built once per run through the C API in a folder under TOLVO_BENCH_DIR
// (else the current directory) and removed at the end.
#include "bench/FilesBench.h"
#include "bench/PairReporter.h"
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

namespace filesbench {

namespace fs = std::filesystem;

const fs::path &root() {
    // Never destroyed: the removal at exit runs after the statics made since it was registered.
    static const fs::path &folder = *new fs::path([] {
        const char *base = std::getenv("TOLVO_BENCH_DIR");
        const fs::path f =
            fs::absolute(fs::path(base && *base ? base : ".") / ("tolvo-files-" + std::to_string(getpid())));
        fs::remove_all(f);
        fs::create_directories(f);
        std::atexit([] {
            // The library's own statics may be gone by now: its port is left as it is.
            std::error_code ec;
            fs::current_path(root().parent_path(), ec);
            fs::remove_all(root(), ec);
        });
        return f;
    }());
    return folder;
}

namespace {
fs::path inUse; // the folder whose memory the port is open on
} // namespace

void closePort() {
    Tolvo_FechaPortaSerial();
    inUse.clear();
}

bool useFolder(const fs::path &folder) {
    if (inUse == folder)
        return true;
    Tolvo_FechaPortaSerial();
    inUse.clear();
    fs::create_directories(folder);
    fs::current_path(folder);
    if (!fs::exists("Tolvo.ini"))
        writeIni(0);
    if (Tolvo_AbrePortaSerial() != 1)
        return false;
    inUse = folder;
    return true;
}

void writeIni(int64_t shift) {
    std::ofstream("Tolvo.ini") << "[Sistema]\nPorta=EMULADOR\nPathRFD=rfd\n[Emulador]\nMemoria=bench.sqlite\n"
                                  "Sincronizar=0\nAjusteRelogio="
                               << shift << "\n";
}

bool sellDay() {
    const char *const rates[] = {"01", "FF", "II", "NN", "01"};
    for (int c = 0; c < kCoupons; ++c) {
        if (Tolvo_AbreCupom(nullptr) != 1)
            return false;
        for (int i = 0; i < kItems; ++i) {
            const std::string code = std::to_string(7891000 + (c * kItems + i) % 400);
            Tolvo_VendeItem(code.c_str(), "Produto de venda", rates[i], "I", "1", 2, "2,50", "", "");
        }
        if (Tolvo_FechaCupomResumido("Dinheiro", "") != 1)
            return false;
    }
    return Tolvo_ReducaoZ("", "") == 1;
}

std::string today() {
    char date[11] = "          ", time[11] = "          ";
    Tolvo_DataHoraImpressora(date, time);
    const std::string d(date); // dd/mm/yyyy
    return d.substr(0, 2) + d.substr(3, 2) + d.substr(8, 2);
}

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

void timeWrite(benchmark::State &state, const fs::path &folder, const std::function<int32_t()> &write) {
    if (!useFolder(folder))
        return state.SkipWithError("the port does not open on the memory");
    for (auto _ : state) {
        resetPeak();
        if (write() != 1)
            return state.SkipWithError("the file was not written");
        state.counters["peak_KiB"] = double(peakKiB());
    }
}

} // namespace filesbench

namespace {

namespace fs = std::filesystem;
using namespace filesbench;

constexpr int kDays = 30;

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

Month &month() {
    static Month m = [] {
        Month m;
        m.folder = root() / "month";
        const int64_t back = daysBack();
        fs::create_directories(m.folder);
        fs::current_path(m.folder);
        writeIni(-back * 86400 + 3600);
        if (!useFolder(m.folder))
            return m;
        for (int day = 0; day < kDays; ++day) {
            writeIni((int64_t(day) - back) * 86400 + 3600);
            if (day == 0)
                m.first = today();
            m.last = today();
            if (!sellDay())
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
    timeWrite(state, month().folder, write);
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
    static const bool downloaded =
        month().ok && useFolder(month().folder) && Tolvo_DownloadMFD("mfd.txt", "0", "", "", "") == 1;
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

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    bench::PairReporter reporter({
        {"tape of a day: 400 days vs 3", "TapeOfADay/400", "TapeOfADay/3", "<= 1.5x"},
        {"tape of 100 COOs: 400 days vs 3", "TapeOf100Coos/400", "TapeOf100Coos/3", "<= 1.5x"},
        {"RFD of a day: 400 days vs 3", "RfdOfADay/400", "RfdOfADay/3", "(shown)"},
        {"Sintegra of a day: 400 days vs 3", "SintegraOfADay/400", "SintegraOfADay/3", "(shown)"},
        {"SPED of a day: 400 days vs 3", "SpedOfADay/400", "SpedOfADay/3", "(shown)"},
        {"opening the memory: 400 days vs 3", "OpenMemory/400", "OpenMemory/3", "(shown)"},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
