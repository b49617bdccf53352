#!/usr/bin/env bash
# The Windows smoke check: the same point-of-sale client (tests/windows/) drives the
# printer on Linux through libtolvo.so and on Windows, under wine, through each Tolvo.dll (64-bit
# and 32-bit); the three must answer alike, line for line, and every RFD's signature (EAD) must
# verify with OpenSSL against the public key written beside it; then tolvo.exe from each kit that
# runs here (scripts/windows-cli-test.sh), also on those signed memories. Builds the DLLs and their kits
# first (scripts/windows.sh) and runs the DLL as the kit ships it; installs wine (64-bit, and
# 32-bit with the i386 architecture) when missing. On a machine that runs no 32-bit program
# (or with DEMOZEL_NO_WIN32_RUN=1) the 32-bit DLL is built and checked without being run
# (scripts/windows-common.sh), and the last lines say so. Exit status 0 only when all of it holds.
#   scripts/windows-smoke.sh [Linux build folder]      (default build/, made by ./test.sh)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
linux_build=$(cd "${1:-build}" && pwd)
fail() {
    echo "windows-smoke: $*" >&2
    exit 1
}
step() { echo "== $*"; }

[ -f "$linux_build/build.ninja" ] || fail "$linux_build is not a build folder: run ./test.sh or scripts/setup.sh first"

step "Tolvo.dll, 32-bit and 64-bit, and the kits"
scripts/windows.sh
step "the checks of a DLL that is not run, on stand-ins"
scripts/windows-check-test.sh

step "wine"
source scripts/windows-common.sh
# On a machine that runs no 32-bit program (some kernels refuse them all), the 32-bit DLL is
# built and checked above without running it, and no 32-bit wine is installed or waited for.
win32_run=1
win32_runs || win32_run=0
install_wine "$win32_run" openssl
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEPREFIX=$repo/build/windows/wine
make_wine_prefix "$win32_run"
wine64=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
runs=(win64)
[ "$win32_run" = 0 ] || runs+=(win32)
# Wine keeps Windows' names on Linux in the locale's encoding: in a C locale a name with an
# accent ("relatório.txt", a folder "Automação") cannot be made at all, which Windows never does.
export LC_ALL=C.UTF-8

step "the clients"
cmake --build "$linux_build" --target tolvo -j2 >/dev/null
out=$repo/build/windows/smoke
rm -rf "$out"
mkdir -p "$out"
flags=(-std=c11 -O2 -Wall -Wextra -Werror)
client=(tests/windows/smoke.c tests/windows/report.c)
cc "${flags[@]}" "${client[@]}" -o "$out/smoke-linux" -ldl
# Linked statically, as a program shipped alone would be: it needs nothing from mingw.
x86_64-w64-mingw32-gcc-posix "${flags[@]}" -static "${client[@]}" -o "$out/smoke-win64.exe"
[ "$win32_run" = 0 ] || i686-w64-mingw32-gcc-posix "${flags[@]}" -static "${client[@]}" -o "$out/smoke-win32.exe"

# A fresh folder for each run: the program, the library where Windows looks for it (beside
# the program, taken from the kit), and a Tolvo.ini naming a new memory there and the folder
# of the RFD files.
prepare() {
    local dir=$out/$1
    mkdir -p "$dir"
    printf '[Sistema]\r\nPorta=EMULADOR\r\nPathRFD=rfd\r\n[Emulador]\r\nMemoria=ecf.sqlite\r\n' >"$dir/Tolvo.ini"
    echo "$dir"
}
status=0
run() {
    local name=$1 dir=$2
    shift 2
    step "run: $name"
    if (cd "$dir" && timeout 300 "$@" >"$out/$name.txt" 2>"$out/$name.err"); then
        echo "$name: done"
    else
        echo "$name: FAILED (exit $?)"
        cat "$out/$name.txt" "$out/$name.err"
        status=1
    fi
}

dir=$(prepare linux)
cp "$out/smoke-linux" "$dir/smoke"
run linux "$dir" env LD_LIBRARY_PATH="$linux_build" ./smoke
for name in "${runs[@]}"; do
    bits=${name#win}
    dir=$(prepare "win$bits")
    cp "$out/smoke-win$bits.exe" "$dir/smoke.exe"
    (cd "$dir" && cmake -E tar xf "$repo/build/windows/demozel-tolvo-win$bits.zip" Tolvo.dll)
    wine=$wine64
    [ "$bits" = 64 ] || wine=$wine32
    run "win$bits" "$dir" "$wine" smoke.exe
done
/usr/lib/wine/wineserver -k 2>/dev/null || true

step "the same answers everywhere"
for name in "${runs[@]}"; do
    if diff -u "$out/linux.txt" "$out/$name.txt" >"$out/linux-$name.diff"; then
        echo "linux and $name: the same ($(wc -l <"$out/linux.txt") lines)"
    else
        echo "linux and $name differ:"
        cat "$out/linux-$name.diff"
        status=1
    fi
done

step "the EAD of every RFD, by OpenSSL"
verified=()
for name in linux "${runs[@]}"; do
    for rfd in "$out/$name"/rfd/TLV*; do
        [ -f "$rfd" ] || {
            echo "$name: no RFD"
            status=1
            continue
        }
        pem=$(echo "$out/$name"/rfd/*_EAD.pem)
        # The signature covers every byte before the EAD line; the line holds it in hex.
        ead=$(grep -n '^EAD' "$rfd" | cut -d: -f1)
        head -n $((ead - 1)) "$rfd" >"$out/$name.signed"
        sed -n "${ead}p" "$rfd" | tr -d '\r\n' | cut -c4- | perl -ne 'print pack("H*", $_)' >"$out/$name.signature"
        if openssl dgst -md5 -verify "$pem" -signature "$out/$name.signature" "$out/$name.signed" >/dev/null; then
            echo "$name: $(basename "$rfd") verified"
            verified+=("$name")
        else
            echo "$name: $(basename "$rfd"): the EAD does not verify"
            status=1
        fi
    done
done

step "tolvo.exe"
signed=()
for name in linux "${runs[@]}"; do signed+=("$out/$name/ecf.sqlite"); done
if SIGNED_MEMORIES="${signed[*]}" scripts/windows-cli-test.sh "${runs[@]}"; then
    tolvo_exe="run (${runs[*]})"
else
    tolvo_exe="FAILED"
    status=1
fi

echo "== what ran"
echo "win64: built, checked and run"
if [ "$win32_run" = 1 ]; then
    echo "win32: built, checked and run"
else
    echo "win32: built and checked, not run: $win32_reason"
fi
echo "EADs verified with OpenSSL: ${verified[*]:-none}"
echo "tolvo.exe: $tolvo_exe"
[ "$status" -eq 0 ] || fail "FAILED (outputs in $out)"
echo "windows smoke: passed"
