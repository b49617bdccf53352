#!/usr/bin/env bash
# Tries the checks that stand in for running the 32-bit Tolvo.dll where 32-bit programs do not
# run (scripts/windows-common.sh): DEMOZEL_NO_WIN32_RUN answers "no" on any machine, and
# check_dll passes a DLL made as tolvo.h says and refuses, each for its own reason, one that
# misses a function, one whose functions are not __stdcall, one whose function takes other
# arguments, one that imports a DLL Windows does not bring and a 64-bit one. The DLLs are small
# stand-ins made from tolvo.h's prototypes with mingw-w64 (as scripts/windows.sh installs it).
# check_exe, the check of tolvo.exe, passes a console program importing shell32 and refuses a
# 64-bit one taken for 32-bit, one with windows of its own, one importing USER32 and a DLL.
# Exit status 0 only when every verdict is right.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
fail() {
    echo "windows-check-test: $*" >&2
    exit 1
}
source scripts/windows-common.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# --- The probe.
if (DEMOZEL_NO_WIN32_RUN=1 win32_runs); then
    echo "FAILED: with DEMOZEL_NO_WIN32_RUN=1 the probe says 32-bit programs run"
    status=1
else
    echo "ok: DEMOZEL_NO_WIN32_RUN=1 takes the path of a machine that runs no 32-bit program"
fi
if win32_runs; then
    echo "ok: this machine runs 32-bit programs"
else
    echo "ok: the probe says: $win32_reason"
fi

# --- The DLL checks, on stand-ins made from the header's prototypes.
# stand_in name triplet convention [what to change: drop=NAME | args=NAME | import]
stand_in() {
    local name=$1 triplet=$2 convention=$3 change=${4:-}
    perl -0777 -ne '
        BEGIN { ($convention, $change) = splice(@ARGV, 0, 2) }
        print "#include <stdint.h>\n#include <windows.h>\n";
        while (/^TOLVO_API\s+(\w+)\s*\(([^)]*)\)\s*;/mg) {
            my ($fn, $args) = ($1, $2);
            next if $change eq "drop=$fn";
            $args = "int32_t extra" if $change eq "args=$fn" && $args =~ /^\s*void\s*$/;
            $args .= ", int32_t extra" if $change eq "args=$fn" && $args !~ /^\s*int32_t extra$/;
            my $body = "return 0;";
            $body = "return MessageBeep(0) ? 0 : 1;" if $change eq "import" && $fn eq "Tolvo_AcionaGaveta";
            print "__declspec(dllexport) int32_t $convention $fn($args) { $body }\n";
        }' "$convention" "$change" emulator/include/tolvo.h >"$work/$name.c"
    local libs=()
    [ "$change" = import ] && libs=(-luser32)
    "$triplet-gcc-posix" -shared -O0 -w -o "$work/$name.dll" "$work/$name.c" -Wl,--kill-at "${libs[@]}" ||
        fail "could not build the stand-in $name"
}

verdict() { # name triplet expected(pass|fail) what-it-shows [check_exe file]
    local name=$1 triplet=$2 expected=$3 what=$4 check=${5:-check_dll} file=${6:-$work/$1.dll} got=pass
    ("$check" "$triplet" "$file") >"$work/$name.out" 2>&1 || got=fail
    if [ "$got" = "$expected" ]; then
        echo "ok: $what ($( [ "$got" = pass ] && echo passes || tail -n 1 "$work/$name.out" | sed 's/^windows-check-test: //'))"
    else
        echo "FAILED: $what: $check should $( [ "$expected" = pass ] && echo pass || echo refuse) it"
        sed 's/^/    /' "$work/$name.out"
        status=1
    fi
}

stand_in good i686-w64-mingw32 __stdcall
verdict good i686-w64-mingw32 pass "a 32-bit DLL as tolvo.h says"
stand_in missing i686-w64-mingw32 __stdcall drop=Tolvo_VendeItem
verdict missing i686-w64-mingw32 fail "a 32-bit DLL without Tolvo_VendeItem"
stand_in cdecl i686-w64-mingw32 __cdecl
verdict cdecl i686-w64-mingw32 fail "a 32-bit DLL whose functions are __cdecl"
stand_in args i686-w64-mingw32 __stdcall args=Tolvo_AbrePortaSerial
verdict args i686-w64-mingw32 fail "a 32-bit DLL whose Tolvo_AbrePortaSerial takes an argument"
stand_in import i686-w64-mingw32 __stdcall import
verdict import i686-w64-mingw32 fail "a 32-bit DLL that imports USER32"
stand_in wide x86_64-w64-mingw32 ""
verdict wide i686-w64-mingw32 fail "a 64-bit DLL taken for the 32-bit one"
verdict wide x86_64-w64-mingw32 pass "a 64-bit DLL as tolvo.h says"

# --- The program checks (tolvo.exe), on small stand-ins.
program() { # name triplet [gcc options...]
    local name=$1 triplet=$2
    shift 2
    printf '#include <windows.h>\n#include <shellapi.h>\nint main(void) { int n; LocalFree(CommandLineToArgvW(GetCommandLineW(), &n));%s return 0; }\n' \
        "$([ "$name" = user32 ] && echo ' MessageBeep(0);')" >"$work/$name.c"
    "$triplet-gcc-posix" -O0 -w -o "$work/$name.exe" "$work/$name.c" -lshell32 "$@" || fail "could not build the stand-in $name"
}
program console x86_64-w64-mingw32
verdict console x86_64-w64-mingw32 pass "a 64-bit console program" check_exe "$work/console.exe"
verdict console-narrow i686-w64-mingw32 fail "a 64-bit program taken for a 32-bit one" check_exe "$work/console.exe"
program gui x86_64-w64-mingw32 -mwindows
verdict gui x86_64-w64-mingw32 fail "a program with windows of its own, not a console one" check_exe "$work/gui.exe"
program user32 x86_64-w64-mingw32 -luser32
verdict user32 x86_64-w64-mingw32 fail "a program that imports USER32" check_exe "$work/user32.exe"
verdict dll-as-program x86_64-w64-mingw32 fail "a DLL given as the program" check_exe "$work/wide.dll"

[ "$status" -eq 0 ] || fail "FAILED"
echo "windows-check-test: passed"
