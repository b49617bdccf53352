#!/usr/bin/env bash
# The printer's own tests for Windows, run under wine for the 64-bit and the 32-bit Tolvo.dll:
#  1. installs what it needs (mingw-w64's compilers, wine64, and for 32-bit programs the i386
#     architecture and wine32), fetches SQLite's amalgamation (scripts/fetch-sqlite.sh);
#  2. cross-builds Tolvo.dll and the test programs (platform_test, emulator_model_test,
#     emulator_guard_test, emulator_test) with the toolchains in cmake/, and runs each under
#     wine, leaving out by name the tests that only make sense on POSIX (listed below);
#  3. checks the Windows signer against OpenSSL (scripts/windows-ead-check.sh);
#  4. makes a memory with a few coupons and a Z on one side (the Linux library, or Tolvo.dll
#     under wine), opens it on the other and makes the RFD, the Sintegra file and the tape
#     there, then again on the first side: the files must be the same byte for byte (the key
#     that signs the RFD is in the memory); the RFD made under wine is verified with OpenSSL;
#  5. prints the time of a 1,000-item coupon under wine beside Linux's (no goal), and an item's
#     and a status query's beside a bare commit of the same SQLite on each side, synced and not;
#  6. tests the kits as a developer gets them (scripts/windows-kit-test.sh), and tolvo.exe from
#     them (scripts/windows-cli-test.sh).
# On a machine that runs no 32-bit program (or with DEMOZEL_NO_WIN32_RUN=1), win32 is only
# built and its DLL checked (scripts/windows-common.sh); the summary says so.
# Prints a summary per architecture and exits non-zero on any failure.
#   scripts/windows-test.sh [win64] [win32]       (default: both)
# Its folders are under build/windows (WINDOWS_TEST_DIR names another, SQLite's amalgamation
# then there too): test-win64, test-win32, linux (the library and the driver for Linux), wine
# (wine's own), cross-* (the memories that cross over, kept for a look).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
out=${WINDOWS_TEST_DIR:-build/windows}
mkdir -p "$out"
out=$(cd "$out" && pwd)
sqlite=$repo/build/sqlite
[ -z "${WINDOWS_TEST_DIR:-}" ] || sqlite=$out/sqlite

archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(win64 win32)
for arch in "${archs[@]}"; do
    case $arch in
    win64 | win32) ;;
    *)
        echo "usage: scripts/windows-test.sh [win64] [win32]" >&2
        exit 2
        ;;
    esac
done

# Tests left out of the Windows run, each with its reason. They are built for POSIX only
# (#ifndef _WIN32), so the filter made of them only keeps them out should they come back.
left_out=(
    "MemoryOpeningTest.FolderModesAnOrdinaryUserLacksHaveTheirCodes|folder modes an ordinary user lacks (555, 000): Windows has no such modes"
    "MemoryOpeningTest.MemoryDeletedOrReplacedWhileOpenIsNeverWritten|POSIX deletes or replaces an open memory; Windows refuses to (its counterpart: OpenMemoryCannotBeDeletedOrReplaced)"
    "OutputTargetTest.DriveRootLandsInTheWorkingFolder|on Windows c:\\x and \\x are the drive's own paths, not the working folder"
    "SettingsFileTest.IniWithoutReadPermissionIsNotAMissingOne|a Tolvo.ini of mode 200 read by an ordinary user, with HOME and XDG_DATA_HOME: POSIX's"
)
# Cases left out inside tests that run (each says so where it is): links, FIFOs, /dev/null and
# drive forms in OutputTargetTest (Windows' counterparts there: names by any case, NUL);
# /dev/shm in MemoryNamesTest; the read-only memory in MemoryFileTest and MemoryOpeningTest
# where the read-only mark does not hold (wine run by root, as the superuser on POSIX).
# Programs of the Linux build only: base_test (drive paths as Linux maps them), the console's,
# the panel's and tolvo's tests.
programs=(platform_test emulator_model_test emulator_guard_test emulator_test)

fail() {
    echo "windows-test: $*" >&2
    exit 1
}
started=$SECONDS

# --- 1. What it needs.
source scripts/windows-common.sh
# Where 32-bit programs do not run (some kernels refuse them all), the 32-bit DLL is built and
# checked without running it; nothing of wine's 32-bit side is installed or waited for.
win32_run=1
win32_runs || win32_run=0
ran=()
for arch in "${archs[@]}"; do
    if [ "$arch" = win32 ] && [ "$win32_run" = 0 ]; then continue; fi
    ran+=("$arch")
done
# Of mingw-w64, only the compilers of the posix thread model, as scripts/windows.sh; GoogleTest's
# sources for them (googletest); what the Linux library needs for its side of the checks.
install_wine "$win32_run" g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
    googletest cmake ninja-build openssl libsqlite3-dev libssl-dev libgtest-dev
scripts/fetch-sqlite.sh "$sqlite"

export WINEDEBUG=${WINEDEBUG:--all}
# Wine keeps Windows' names on Linux in the locale's encoding: in a C locale a name with an
# accent ("relatório.txt", a folder "Automação") cannot be made at all, which Windows never does.
export LC_ALL=C.UTF-8
export WINEPREFIX=$out/wine
# No Mono or Gecko: nothing here needs them, and wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Under wine, Windows CNG is GnuTLS, which verifies no MD5 signature unless told to: the layout
# checker verifies the RFD's EAD.
export GNUTLS_SYSTEM_PRIORITY_FILE=$repo/scripts/wine-gnutls.conf
# One prefix for both architectures (scripts/windows-smoke.sh's too, by default).
make_wine_prefix "$win32_run"

loader() { # the wine that runs programs of this architecture
    if [ "$1" = win64 ]; then echo /usr/lib/wine/wine64; else echo /usr/lib/wine/wine; fi
}

# --- 2. Builds: the Linux library and the driver (for the memories that cross over), then
# Tolvo.dll and the test programs for each architecture.
configure() { # folder, then cmake's arguments
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEMOZEL_BUILD_TESTS=ON \
            -DDEMOZEL_BUILD_BENCH=OFF -DTOLVO_SQLITE_DIR="$sqlite" "$@" >"$dir.configure.log" 2>&1 ||
            { cat "$dir.configure.log"; fail "configuring $dir"; }
    fi
}
linux=$out/linux
configure "$linux" -DDEMOZEL_BUILD_UI=OFF
cmake --build "$linux" --target tolvo emulator_driver -j2
for arch in "${archs[@]}"; do
    triplet=x86_64
    [ "$arch" = win32 ] && triplet=i686
    configure "$out/test-$arch" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-$triplet.cmake"
    if [[ " ${ran[*]} " == *" $arch "* ]]; then
        cmake --build "$out/test-$arch" --target "${programs[@]}" emulator_driver -j2
    else
        # Not run here: the DLL alone, checked as it is.
        cmake --build "$out/test-$arch" --target tolvo -j2
    fi
done

declare -A summary failures
note_failure() { # arch, what
    failures[$1]+="  $2"$'\n'
}

# --- 3. The test programs under wine.
filter="-$(printf '%s\n' "${left_out[@]}" | cut -d'|' -f1 | paste -sd: -)"
run_tests() { # arch
    local arch=$1 dir=$out/test-$1 program log began line ran passed failed skipped
    for program in "${programs[@]}"; do
        log=$dir/$program.log
        began=$SECONDS
        # Each from its own folder, where the tests make their temporary folders' parent.
        set +e
        (cd "$dir" && timeout 1800 "$(loader "$arch")" "./$program.exe" --gtest_filter="$filter") >"$log" 2>&1
        set -e
        ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p' "$log" | tr -d '\r')
        passed=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" | tr -d '\r')
        failed=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tr -d '\r')
        skipped=$(sed -n 's/^\[  SKIPPED \] \([0-9]*\) tests\?, listed below.*/\1/p' "$log" | tr -d '\r')
        if [ -z "$ran" ]; then
            line="did not finish (see $log)"
            note_failure "$arch" "$program did not finish: $log"
        else
            line="$ran ran, ${passed:-0} passed, ${failed:-0} failed, ${skipped:-0} skipped"
            if [ "${failed:-0}" != 0 ]; then
                note_failure "$arch" "$program: $(grep -a '^\[  FAILED  \] [A-Za-z]' "$log" | sed 's/^\[  FAILED  \] //; s/ (.*//' | tr -d '\r' | sort -u | paste -sd' ' -)"
            fi
        fi
        summary[$arch]+=$(printf '  %-20s %s in %ss\n' "$program" "$line" $((SECONDS - began)))$'\n'
        echo "$arch $program: $line"
    done
}

# --- 4. A memory made on one side, opened on the other.
driver() { # side (linux, win64, win32), then the driver's arguments; runs in the current folder
    local side=$1
    shift
    if [ "$side" = linux ]; then
        "$linux/tests/emulator/emulator_driver" "$@"
    else
        "$(loader "$side")" "$out/test-$side/emulator_driver.exe" "$@"
    fi
}
files_to() { # folder: moves the files the driver's "files" made there
    mkdir -p "$1"
    mv fita.txt leitura.txt sintegra.txt rfd "$1/"
}
# Verifies an RFD's last line, its EAD, with OpenSSL against the key beside it.
ead_verifies() { # rfd file, public key
    local rfd=$1 pem=$2 scratch
    scratch=$(mktemp -d)
    head -c -"$(tail -n 1 "$rfd" | wc -c)" "$rfd" >"$scratch/signed"
    printf '%b' "$(tail -n 1 "$rfd" | tr -d '\r\n' | cut -c4- | sed 's/../\\x&/g')" >"$scratch/signature"
    openssl dgst -md5 -verify "$pem" -signature "$scratch/signature" "$scratch/signed" >/dev/null 2>&1
    local ok=$?
    rm -rf "$scratch"
    return $ok
}
cross_over() { # arch
    local arch=$1 base=$out/cross-$1 maker other work answer=""
    rm -rf "$base"
    for pair in "linux $arch" "$arch linux"; do
        read -r maker other <<<"$pair"
        work=$base/$maker-memory
        mkdir -p "$work"
        printf '[Sistema]\r\nPathRFD=rfd\r\n[Emulador]\r\nMemoria=ecf.sqlite\r\n' >"$work/Tolvo.ini"
        if ! (cd "$work" && driver "$maker" day 7 && driver "$other" files && files_to "by-$other" &&
            driver "$maker" files && files_to "by-$maker") >"$work.log" 2>&1; then
            note_failure "$arch" "memory made by $maker, files by $other: the driver failed ($work.log)"
            answer+="memory made by $maker: driver failed; "
            continue
        fi
        if ! diff -r "$work/by-$maker" "$work/by-$other" >>"$work.log" 2>&1; then
            note_failure "$arch" "memory made by $maker: $other's files differ from $maker's ($work.log)"
            answer+="memory made by $maker: files differ; "
            continue
        fi
        local rfd pem
        rfd=$(find "$work/by-$arch/rfd" -type f ! -name '*.pem' | head -n 1)
        pem=$(find "$work/by-$arch/rfd" -type f -name '*_EAD.pem' | head -n 1)
        if [ -z "$rfd" ] || [ -z "$pem" ] || ! ead_verifies "$rfd" "$pem"; then
            note_failure "$arch" "memory made by $maker: OpenSSL does not verify the RFD made under wine ($rfd)"
            answer+="memory made by $maker: EAD not verified; "
            continue
        fi
        answer+="memory made by $maker: $(find "$work/by-$other" -type f | wc -l) files the same, EAD verified; "
    done
    summary[$arch]+="  memories across:     ${answer%; }"$'\n'
}

# --- 5. The 1,000-item coupon's time, under wine beside Linux (the median of a few coupons).
median() { sort -n | awk '{v[NR] = $1} END {print (NR ? v[int((NR + 1) / 2)] : "?")}'; }
coupon_time() { # side, sync (1 or 0)
    local work times
    work=$(mktemp -d "$out/coupon.XXXXXX")
    printf '[Emulador]\r\nMemoria=ecf.sqlite\r\nSincronizar=%s\r\n' "$2" >"$work/Tolvo.ini"
    if times=$(cd "$work" && driver "$1" coupon 5 2>&1); then
        tr -d '\r' <<<"$times" | median
    else
        echo "failed"
    fi
    rm -rf "$work"
}

for arch in "${archs[@]}"; do
    echo "== $arch"
    if [[ " ${ran[*]} " == *" $arch "* ]]; then
        run_tests "$arch"
        cross_over "$arch"
    else
        if checked=$( (check_dll i686-w64-mingw32 "$out/test-$arch/Tolvo.dll") 2>&1); then
            summary[$arch]+="  built and checked, not run: $win32_reason"$'\n'"  ${checked}"$'\n'
        else
            note_failure "$arch" "the DLL's checks: ${checked//$'\n'/ }"
        fi
        echo "$arch: built and checked, not run: $win32_reason"
    fi
done

ead=""
if [ -x scripts/windows-ead-check.sh ]; then
    echo "== the Windows signer against OpenSSL"
    if scripts/windows-ead-check.sh "$out/ead"; then
        ead="passed"
    else
        ead="FAILED"
        for arch in "${archs[@]}"; do note_failure "$arch" "scripts/windows-ead-check.sh failed"; done
    fi
fi

echo "== 1,000-item coupon, ms (median of 5)"
bench="linux: $(coupon_time linux 1) synced, $(coupon_time linux 0) without sync"
for arch in "${ran[@]}"; do
    bench+=" | wine $arch: $(coupon_time "$arch" 1) synced, $(coupon_time "$arch" 0) without sync"
done
echo "$bench"

# An item beside a bare commit of the same SQLite in the memory's own mode, synced (the default)
# and with Sincronizar=0 (the driver's commits then go unsynced too), and a status query, in one
# run on each side, taken in turns; the run of the median ratio of three. No goal checked here:
# under wine an item should stay within 1.5 times a commit.
pair_of() { # side, sync (1 or 0)
    local work answer runs=""
    for _ in 1 2 3; do
        work=$(mktemp -d "$out/pair.XXXXXX")
        printf '[Emulador]\r\nMemoria=ecf.sqlite\r\nSincronizar=%s\r\n' "$2" >"$work/Tolvo.ini"
        if ! answer=$(cd "$work" && driver "$1" pair 300 2>&1); then
            rm -rf "$work"
            echo "failed"
            return
        fi
        rm -rf "$work"
        runs+=$(tr -d '\r' <<<"$answer" | awk '{printf "%.4f %s %s %s\n", $2 / $4, $2, $4, $6}')$'\n'
    done
    sort -n <<<"${runs%$'\n'}" | sed -n 2p | awk '{printf "item %s, commit %s (%.2fx), status %s", $2, $3, $1, $4}'
}
echo "== item vs commit, ms (300 of each and 300 status queries, in turns; median of 3 runs)"
pairs=""
for side in linux "${ran[@]}"; do
    name=$side
    [ "$side" = linux ] || name="wine $side"
    pairs+="${pairs:+ | }$name: synced $(pair_of "$side" 1); unsynced $(pair_of "$side" 0)"
done
echo "$pairs"

# The kits as a developer gets them (scripts/windows-kit-test.sh).
kit="passed"
echo "== the kits"
if ! scripts/windows-kit-test.sh "${archs[@]}"; then
    kit="FAILED"
    for arch in "${archs[@]}"; do note_failure "$arch" "scripts/windows-kit-test.sh failed"; done
fi

cli="passed"
echo "== tolvo.exe"
if ! scripts/windows-cli-test.sh "${archs[@]}"; then
    cli="FAILED"
    for arch in "${archs[@]}"; do note_failure "$arch" "scripts/windows-cli-test.sh failed"; done
fi

echo
echo "== Summary ($((SECONDS - started))s)"
echo "Left out of the Windows run:"
for t in "${left_out[@]}"; do
    printf '  %s: %s\n' "${t%%|*}" "${t#*|}"
done
status=0
for arch in "${archs[@]}"; do
    echo "$arch:"
    printf '%s' "${summary[$arch]}"
    if [ -n "${failures[$arch]:-}" ]; then
        echo "  FAILED:"
        printf '%s' "${failures[$arch]}"
        status=1
    fi
done
[ -z "$ead" ] || echo "Windows signer against OpenSSL: $ead"
echo "1,000-item coupon (ms): $bench"
echo "Item vs commit (ms): $pairs"
echo "Kits (scripts/windows-kit-test.sh): $kit"
echo "tolvo.exe (scripts/windows-cli-test.sh): $cli"
exit $status
