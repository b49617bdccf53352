#!/usr/bin/env bash
# The virtual printer and its tests under the address and undefined-behaviour sanitizers, in a
# build folder of their own (build-asan/), then a short slice of its fuzz target.
#   scripts/sanitize.sh [fuzz runs]   (default 40000 inputs, at most 5 minutes of fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-40000}
export FUZZ_BUILD_DIR=build-asan FUZZ_JOBS=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=8:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
scripts/fuzz.sh 0 # builds the library, its tests and the fuzz target
ctest --test-dir build-asan -R '^(base_test|emulator_test|emulator_model_test)$' --output-on-failure -j2
scripts/fuzz.sh "$runs" -max_total_time=300
