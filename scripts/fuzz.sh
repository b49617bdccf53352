#!/usr/bin/env bash
# Builds the virtual printer's fuzz target with clang under the address and
# undefined-behaviour sanitizers into build-fuzz/ and runs it at low priority.
#   scripts/fuzz.sh [runs] [extra libFuzzer flags...]   (default 1000000 runs)
# Short inputs are enough: the memory carries over between inputs (see TolvoFuzz.cpp).
# Per-input leak checks are off (the printer's state outlives an input by design); ASan
# still reports leaks at exit. Findings land in build-fuzz/ as crash-* files.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(clang libclang-rt-14-dev libssl-dev)
scripts/install-packages.sh "${packages[@]}"

runs=${1:-1000000}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_FUZZ=ON \
    -DDEMOZEL_BUILD_UI=OFF -DDEMOZEL_BUILD_BENCH=OFF ${DEMOZEL_CMAKE_ARGS:-}
nice -n 19 cmake --build build-fuzz -j2 --target tolvo_fuzz emulator_test emulator_model_test

corpus="$PWD/build-fuzz/fuzz-corpus" # absolute: the target works in a folder of its own
mkdir -p "$corpus"
python3 tests/emulator/fuzz/seeds.py "$corpus"
# A small quarantine kept by the allocator: far fewer page faults, use-after-free still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=8:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-fuzz
# Two workers (the fuzz logs go to the target's scratch folder under /dev/shm or /tmp), each
# its share of the runs.
nice -n 19 "$PWD/tests/emulator/fuzz/tolvo_fuzz" -jobs=2 -workers=2 -runs=$((runs / 2)) -max_len=64 -detect_leaks=0 \
    -reload=0 \
    -print_final_stats=1 -artifact_prefix="$PWD/" "$@" "$corpus"
