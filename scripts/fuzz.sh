#!/usr/bin/env bash
# Builds the virtual printer's fuzz target with clang under the address and
# undefined-behaviour sanitizers and runs it at low priority.
#   scripts/fuzz.sh [runs] [extra libFuzzer flags...]   (default 1000000 runs; 0 only builds)
# FUZZ_BUILD_DIR: the build folder (default build-fuzz); FUZZ_JOBS: processes (default 2;
# with 1 the run's output comes straight to the terminal).
# Short inputs are enough: the memory carries over between inputs (see TolvoFuzz.cpp).
# Per-input leak checks are off (the printer's state outlives an input by design); ASan
# still reports leaks at exit. Findings land in the build folder as crash-* files.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(clang libclang-rt-14-dev libssl-dev)
scripts/install-packages.sh "${packages[@]}"

runs=${1:-1000000}
shift || true
build=${FUZZ_BUILD_DIR:-build-fuzz}
jobs=${FUZZ_JOBS:-2}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_FUZZ=ON \
    -DDEMOZEL_BUILD_UI=OFF -DDEMOZEL_BUILD_BENCH=OFF "${launcher[@]}" ${DEMOZEL_CMAKE_ARGS:-}
nice -n 19 cmake --build "$build" -j2 --target tolvo_fuzz emulator_test emulator_model_test base_test
[ "$runs" -gt 0 ] || exit 0

cd "$build"
corpus="$PWD/fuzz-corpus" # absolute: the target works in a folder of its own
mkdir -p "$corpus"
python3 ../tests/emulator/fuzz/seeds.py "$corpus"
# Every process of the run works in a scratch folder of its own under this one (in memory
# when there is /dev/shm), gone when the run ends, however it ends.
shm=/dev/shm
[ -d "$shm" ] || shm=${TMPDIR:-/tmp}
TOLVO_FUZZ_ROOT=$(mktemp -d "$shm/tolvo-fuzz-run-XXXXXX")
export TOLVO_FUZZ_ROOT
trap 'rm -rf "$TOLVO_FUZZ_ROOT"' EXIT
# A small quarantine kept by the allocator: far fewer page faults, use-after-free still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=8:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
parallel=()
if [ "$jobs" -gt 1 ]; then
    # the jobs' logs go to the target's scratch folder; each job runs its share
    parallel=(-jobs="$jobs" -workers="$jobs")
    runs=$((runs / jobs))
fi
nice -n 19 "$PWD/tests/emulator/fuzz/tolvo_fuzz" "${parallel[@]}" -runs="$runs" -max_len=64 -detect_leaks=0 \
    -reload=0 -print_final_stats=1 -artifact_prefix="$PWD/" "$@" "$corpus"
