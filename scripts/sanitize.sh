#!/usr/bin/env bash
# The virtual printer and its tests under the address and undefined-behaviour sanitizers, in a
# build folder of their own (build-asan/), then a short slice of its fuzz target; then the
# threads test under ThreadSanitizer (build-tsan/), where a data race between the calls of
# several threads fails the run.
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

# ThreadSanitizer: only the library and the one test program of threads, to keep it short.
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVO_TSAN=ON \
    -DDEMOZEL_BUILD_UI=OFF -DDEMOZEL_BUILD_BENCH=OFF "${launcher[@]}" ${DEMOZEL_CMAKE_ARGS:-}
nice -n 19 cmake --build build-tsan -j2 --target emulator_threads_test
threads=$(find build-tsan -type f -name emulator_threads_test -perm -u+x | head -n 1)
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=66:second_deadlock_stack=1}
# The runtime puts its shadow memory at fixed addresses, which some kernels' wider address
# randomisation (vm.mmap_rnd_bits above 28) collides with ("unexpected memory mapping"): the
# run then goes without randomisation.
run=("$threads")
if ! "$threads" --gtest_list_tests >/dev/null 2>&1; then
    echo "ThreadSanitizer cannot map its memory here: running without address randomisation" >&2
    run=(setarch "$(uname -m)" -R "$threads")
fi
"${run[@]}" --gtest_repeat=3
