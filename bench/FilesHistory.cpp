// One day's outputs on a year of history against the same on a new printer: the tape of a day
// and of 100 COOs, RFD, Sintegra and SPED of that day, and opening the memory, on a memory of
// 400 days and on one of 3 days. Both end on the 1st of this month, so the month's Sintegra holds that day
// alone.
#include "bench/FilesBench.h"
#include "emulator/include/tolvo.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace filesbench;

struct History {
    fs::path folder;
    std::string day;         // dd/mm/yyyy of the last day
    std::string crz;         // its Z
    std::string coo1, coo2;  // its last 100 coupons
    std::string month, year; // of that day
    double buildSeconds = 0; // to sell the whole history
    double bytes = 0;        // of the memory, journal folded in
    bool ok = false;
};

// Clock shift putting the printer at 08:00 local, `back` days before the 1st of this month.
int64_t shiftTo(int back) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_mday = 1 - back;
    t.tm_hour = 8;
    t.tm_min = t.tm_sec = 0;
    t.tm_isdst = -1;
    return int64_t(std::mktime(&t)) - int64_t(now);
}

History build(int days) {
    History h;
    h.folder = root() / ("days-" + std::to_string(days));
    fs::create_directories(h.folder);
    fs::current_path(h.folder);
    writeIni(shiftTo(days - 1));
    const auto start = std::chrono::steady_clock::now();
    if (!useFolder(h.folder))
        return h;
    for (int d = 0; d < days; ++d) {
        writeIni(shiftTo(days - 1 - d));
        if (!sellDay())
            return h;
    }
    h.buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char date[11] = "          ", time[11] = "          ", coo[7] = "      ";
    Tolvo_DataHoraImpressora(date, time);
    Tolvo_NumeroCupom(coo);
    h.day = date;
    h.month = std::to_string(std::stoi(h.day.substr(3, 2)));
    h.year = h.day.substr(6, 4);
    h.crz = std::to_string(days);
    const int z = std::stoi(coo); // the Z closing the day, after its coupons
    h.coo1 = std::to_string(z - 100);
    h.coo2 = std::to_string(z - 1);
    closePort();
    h.bytes = double(fs::file_size(h.folder / "bench.sqlite"));
    // The whole tape, as a SPED caller hands it over.
    h.ok = useFolder(h.folder) && Tolvo_DownloadMFD("mfd.txt", "0", "", "", "") == 1;
    return h;
}

// Each built the first time a benchmark asks for it.
const History &history(int days) {
    if (days == 400) {
        static const History year = build(400);
        return year;
    }
    static const History few = build(3);
    return few;
}

void onHistory(benchmark::State &state, int days, const std::function<int32_t(const History &)> &write) {
    const History &h = history(days);
    if (!h.ok)
        return state.SkipWithError("the history could not be made");
    timeWrite(state, h.folder, [&] { return write(h); });
}

void TapeOfADay(benchmark::State &state, int days) {
    onHistory(state, days, [](const History &h) {
        return Tolvo_DownloadMFD("day.txt", "1", h.day.c_str(), h.day.c_str(), "");
    });
    const History &h = history(days);
    const double items = double(days) * kCoupons * kItems;
    state.counters["memory_MB"] = h.bytes / 1e6;
    state.counters["B_per_item"] = h.bytes / items;
    state.counters["MB_per_year"] = h.bytes / days * 365 / 1e6;
    state.counters["build_s"] = h.buildSeconds;
}
BENCHMARK_CAPTURE(TapeOfADay, 400, 400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TapeOfADay, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void TapeOf100Coos(benchmark::State &state, int days) {
    onHistory(state, days, [](const History &h) {
        return Tolvo_DownloadMFD("coos.txt", "2", h.coo1.c_str(), h.coo2.c_str(), "");
    });
}
BENCHMARK_CAPTURE(TapeOf100Coos, 400, 400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(TapeOf100Coos, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void RfdOfADay(benchmark::State &state, int days) {
    onHistory(state, days, [](const History &h) { return RFD_ConvertedaMFD(h.crz.c_str()); });
}
BENCHMARK_CAPTURE(RfdOfADay, 400, 400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RfdOfADay, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void SintegraOfADay(benchmark::State &state, int days) {
    onHistory(state, days, [](const History &h) {
        return Tolvo_RelatorioSintegraMFD(28, "Sintegra.txt", h.month.c_str(), h.year.c_str(), "LMN",
                                          "Rua Principal", "0", "sala 210", "Centro", "Vilamar", "01001000",
                                          "30405060", "30405060", "Fulano");
    });
}
BENCHMARK_CAPTURE(SintegraOfADay, 400, 400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SintegraOfADay, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void SpedOfADay(benchmark::State &state, int days) {
    onHistory(state, days, [](const History &h) {
        const std::string day = h.day.substr(0, 2) + h.day.substr(3, 2) + h.day.substr(6, 4);
        return Tolvo_GeraRegistrosSpedMFD("mfd.txt", "sped.txt", day.c_str(), day.c_str(), "A", "", "",
                                          "1,65", "7,60");
    });
}
BENCHMARK_CAPTURE(SpedOfADay, 400, 400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SpedOfADay, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the port on the memory (the library, the panel and the binary way's copy all open
// it the same way).
void OpenMemory(benchmark::State &state, int days) {
    const History &h = history(days);
    if (!h.ok)
        return state.SkipWithError("the history could not be made");
    for (auto _ : state) {
        closePort();
        if (!useFolder(h.folder))
            return state.SkipWithError("the port does not open on the memory");
    }
}
BENCHMARK_CAPTURE(OpenMemory, 400, 400)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(OpenMemory, 3, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
