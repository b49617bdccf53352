#!/usr/bin/env bash
# Builds the virtual printer's fuzz target with clang under the address and
# undefined-behaviour sanitizers into build-fuzz/ and runs it at low priority.
#   scripts/fuzz.sh [runs] [extra libFuzzer flags...]   (default 1000000 runs)
# Short inputs are enough: the memory carries over between inputs (see TolvoFuzz.cpp).
# Per-input leak checks are off (the printer's state outlives an input by design); ASan
# still reports leaks at exit. Findings land in build-fuzz/ as crash-* files.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

runs=${1:-1000000}
shift || true
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_FUZZ=ON \
    -DDEMOZEL_BUILD_UI=OFF -DDEMOZEL_BUILD_BENCH=OFF ${DEMOZEL_CMAKE_ARGS:-}
nice -n 19 cmake --build build-fuzz -j2 --target tolvo_fuzz emulator_test emulator_model_test

corpus="$PWD/build-fuzz/fuzz-corpus" # absolute: the target works in a folder of its own
mkdir -p "$corpus"
python3 tests/emulator/fuzz/seeds.py "$corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd build-fuzz
nice -n 19 tests/emulator/fuzz/tolvo_fuzz -runs="$runs" -max_len=256 -detect_leaks=0 -print_final_stats=1 \
    -artifact_prefix="$PWD/" "$@" "$corpus"
