#!/usr/bin/env bash
# The Windows kits as a developer gets them (scripts/windows.sh makes them): for each
# architecture, the kit unpacked in a folder of its own, and
#  - the version resources of the DLL and of tolvo.exe: read by a Windows program
#    (tests/windows/version.c) under wine, and their texts checked in the files themselves (where
#    the program cannot run);
#  - C: the example (exemplos/Exemplo.c) compiled with tolvo.h and linked with the kit's import
#    library Tolvo.lib, no LoadLibrary; the program must import the DLL's plain names, and, run
#    under wine, print the day of tests/kit/Exemplo.expected;
#  - the DLL loaded and unloaded around the printer's calls, round after round
#    (tests/windows/rounds.c): it must keep under 8 KiB a round.
# 32-bit programs run only where the machine runs them (DEMOZEL_NO_WIN32_RUN=1 says it does
# not); there the 32-bit kit is checked in its files alone. The Delphi and C# units and examples
# are built and run on Linux by ctest (tests/kit/examples.sh).
#   scripts/windows-kit-test.sh [win64] [win32]        (default: both)
# Its folder is build/windows/kit-test (under WINDOWS_TEST_DIR when set). Exit status 0 only when
# all of it holds.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
out=${WINDOWS_TEST_DIR:-build/windows}/kit-test
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(win64 win32)
status=0
fail() {
    echo "windows-kit-test: $*"
    status=1
}

# Whether this machine runs 32-bit programs (win32_runs), the same probe as the other scripts'.
source scripts/windows-common.sh

scripts/windows.sh >/dev/null
scripts/install-packages.sh wine64 >/dev/null
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps Windows' names on Linux in the locale's encoding: in a C locale a name with an
# accent ("relatório.txt", a folder "Automação") cannot be made at all, which Windows never does.
export LC_ALL=C.UTF-8
export WINEPREFIX=${WINEPREFIX:-$repo/${WINDOWS_TEST_DIR:-build/windows}/wine}
[ -d "$WINEPREFIX" ] || { /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 && /usr/lib/wine/wineserver -w; }
version=$(sed -n 's/^project(DemoZel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

rm -rf "$out"
for arch in "${archs[@]}"; do
    triplet=x86_64-w64-mingw32 loader=/usr/lib/wine/wine64 runs=1
    if [ "$arch" = win32 ]; then
        triplet=i686-w64-mingw32 loader=/usr/lib/wine/wine
        win32_runs || runs=0
    fi
    dir=$out/$arch
    mkdir -p "$dir"
    (cd "$dir" && cmake -E tar xf "$repo/build/windows/demozel-tolvo-$arch.zip")
    echo "== $arch kit: $(cd "$dir" && find . -type f | sort | sed 's|^\./||' | paste -sd' ' -)"

    # Every text of the kit in Windows-1252 with CR LF: no UTF-8 sequence, no bare LF.
    for f in "$dir"/*.txt "$dir"/*.h "$dir"/*.ini "$dir"/*.def "$dir"/*.pas "$dir"/*.cs "$dir"/exemplos/*; do
        if LC_ALL=C grep -qaP '[\xC2-\xF4][\x80-\xBF]' "$f" || [ "$(grep -c $'\r$' "$f")" != "$(wc -l <"$f")" ]; then
            fail "$arch: $(basename "$f") is not Windows-1252 text with CR LF"
        fi
    done

    # The version resources of the DLL and of tolvo.exe, in the files: their texts are UTF-16
    # there (strings reads their ASCII).
    for file in Tolvo.dll tolvo.exe; do
        strings -el "$dir/$file" >"$dir/version-strings.txt"
        for expected in FileVersion "$version" OriginalFilename "$file" ProductName DemoZel "MIT (LICENCA.txt)"; do
            grep -qF "$expected" "$dir/version-strings.txt" || fail "$arch: the version resource of $file lacks \"$expected\""
        done
    done

    # C with the import library: compiled as the example says, linked statically to the C runtime
    # so the program needs nothing of mingw; it must import the DLL's plain names.
    "$triplet-gcc-posix" -std=c99 -Wall -Wextra -Werror -static -I"$dir" "$dir/exemplos/Exemplo.c" "$dir/Tolvo.lib" \
        -o "$dir/Exemplo.exe" || fail "$arch: the C example does not build with Tolvo.lib"
    "$triplet-gcc-posix" -std=c11 -Wall -Wextra -Werror -static tests/windows/version.c -o "$dir/versao.exe" -lversion
    if [ -f "$dir/Exemplo.exe" ]; then
        imports=$("$triplet-objdump" -p "$dir/Exemplo.exe" | sed -n '/DLL Name: Tolvo.dll/,/^$/p')
        for name in Tolvo_AbrePortaSerial Tolvo_VendeItem Tolvo_NumeroCupom Tolvo_RetornoImpressora; do
            grep -qE "[[:space:]]$name\$" <<<"$imports" || fail "$arch: Exemplo.exe does not import $name from Tolvo.dll by its plain name"
        done
    fi
    if [ "$runs" = 0 ]; then
        echo "$arch: 32-bit programs do not run here: the kit checked in its files only"
        continue
    fi
    printf '[Emulador]\r\nMemoria=ecf.sqlite\r\n' >"$dir/Tolvo.ini"
    for file in Tolvo.dll tolvo.exe; do
        if (cd "$dir" && timeout 300 "$loader" versao.exe "$file") >"$dir/versao.txt" 2>&1; then
            tr -d '\r' <"$dir/versao.txt" | sed "s/^/$arch: $file: /"
            grep -qx "file version: $version.0" <(tr -d '\r' <"$dir/versao.txt") || fail "$arch: $file's file version is not $version"
        else
            fail "$arch: Windows reads no version resource in $file ($(cat "$dir/versao.txt"))"
        fi
    done
    # Loaded only around the printer's calls, as many programs do all day: each round of
    # LoadLibrary, opening, a status query, closing and FreeLibrary must leave nothing behind
    # (under 8 KiB a round: the rest is wine's own, as a bare load and unload shows).
    "$triplet-gcc-posix" -std=c11 -Wall -Wextra -Werror -O2 -static tests/windows/rounds.c -o "$dir/voltas.exe"
    if (cd "$dir" && timeout 600 "$loader" voltas.exe 200) >"$dir/voltas.txt" 2>&1; then
        read -r bare port < <(tr -d '\r' <"$dir/voltas.txt" | awk '{v[$1] = $2} END {print v["bare"], v["port"]}')
        echo "$arch: memory kept per round: $bare KiB by a bare load and unload, $port KiB with the port opened and closed"
        awk -v p="$port" 'BEGIN {exit !(p < 8)}' || fail "$arch: each load, open, close and unload keeps $port KiB"
    else
        fail "$arch: the load rounds failed ($(cat "$dir/voltas.txt"))"
    fi
    if [ -f "$dir/Exemplo.exe" ] && (cd "$dir" && timeout 300 "$loader" Exemplo.exe) >"$dir/exemplo.raw" 2>"$dir/exemplo.err"; then
        iconv -f WINDOWS-1252 -t UTF-8 "$dir/exemplo.raw" | tr -d '\r' >"$dir/exemplo.txt"
        if diff -u tests/kit/Exemplo.expected "$dir/exemplo.txt"; then
            echo "$arch: the C example, linked with Tolvo.lib, printed the expected day"
        else
            fail "$arch: the C example's day differs"
        fi
    else
        fail "$arch: the C example did not run ($(cat "$dir/exemplo.err" 2>/dev/null))"
    fi
done
/usr/lib/wine/wineserver -k 2>/dev/null || true
[ "$status" -eq 0 ] && echo "windows kit test: passed"
exit $status
