#pragma once
// What the fiscal files' benchmarks share: the run's folder, a shop's day of sales, the memory
// the printer works on and the peak memory of a run.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace filesbench {

constexpr int kCoupons = 300, kItems = 5; // a shop's day

// The run's folder under TOLVO_BENCH_DIR (else the current directory), made at first use and
// removed at exit.
const std::filesystem::path &root();
// Makes `folder` the working directory with the printer's port open on the memory there.
bool useFolder(const std::filesystem::path &folder);
// Closes the port, so that the memory's journal is folded into its file.
void closePort();
// Tolvo.ini in the working directory: memory bench.sqlite, unsynced, the clock moved by `shift`
// seconds.
void writeIni(int64_t shift);
// A day of the shop on the open port: kCoupons coupons of kItems items, then the Z.
bool sellDay();
// The printer's date as ddmmyy.
std::string today();

// Peak resident memory since the last reset, in KiB; resetting lets each run show its own.
void resetPeak();
long peakKiB();

// Times write() on the memory in `folder`, which must answer 1.
void timeWrite(benchmark::State &state, const std::filesystem::path &folder,
               const std::function<int32_t()> &write);

} // namespace filesbench
