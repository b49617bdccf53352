#!/usr/bin/env bash
# The printer for Windows programs: installs mingw-w64 when missing, fetches SQLite's
# amalgamation (scripts/fetch-sqlite.sh), cross-builds Tolvo.dll for 32-bit programs
# (build/windows/win32, __stdcall) and for 64-bit ones (build/windows/win64), checks that each
# exports the functions of tolvo.h under their plain names and imports only Windows' own DLLs,
# builds the tolvo command for each (tolvo.exe), and makes the kits
# build/windows/demozel-tolvo-win32.zip and -win64.zip: Tolvo.dll, tolvo.exe, tolvo.h,
# Tolvo.def and the import library Tolvo.lib, the units Tolvo.pas (Delphi) and Tolvo.cs (C#), the
# examples (exemplos/), the samples Tolvo.ini and Cheques.ini, LEIAME.txt and LICENCA.txt, every
# text in Windows-1252 with Windows line ends.
#   scripts/windows.sh            the DLLs and the kits
#   scripts/windows.sh --dll      the DLLs only (checked), no kits
# Run again, it rebuilds only what changed.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

kits=1
case "${1:-}" in
"") ;;
--dll) kits=0 ;;
*)
    echo "usage: scripts/windows.sh [--dll]" >&2
    exit 2
    ;;
esac
fail() {
    echo "windows: $*" >&2
    exit 1
}

# Of mingw-w64, only the compilers of the posix thread model (std::thread through winpthreads).
scripts/install-packages.sh g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix cmake ninja-build
scripts/fetch-sqlite.sh

# The functions of tolvo.h, the checks of a DLL (check_dll), what it may import.
source scripts/windows-common.sh

build() {
    local arch=$1 triplet=$2 toolchain=$3 dir=build/windows/$1
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$toolchain" \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir.configure.log" 2>&1 ||
            { cat "$dir.configure.log"; fail "configuring $dir"; }
    fi
    # The library and tolvo.exe: nothing else is built for Windows unless the tests are asked for.
    cmake --build "$dir" --target tolvo tolvo_cli -j2
    check_dll "$triplet" "$dir/Tolvo.dll"
    check_exe "$triplet" "$dir/tolvo.exe"
}

mkdir -p build/windows
build win32 i686-w64-mingw32 mingw-i686.cmake
build win64 x86_64-w64-mingw32 mingw-x86_64.cmake
[ "$kits" -eq 1 ] || exit 0

# A text file for Windows: CR LF line ends, Windows-1252.
windows_text() { scripts/windows-text.sh "$1" "$2"; }

kit() {
    local arch=$1 triplet=$2 kit=build/windows/kit-$1 zip=$repo/build/windows/demozel-tolvo-$1.zip kill=()
    rm -rf "$kit"
    mkdir -p "$kit/exemplos"
    # The DLL without its debugging sections (they stay in the build folder's copy).
    "$triplet-strip" --strip-debug -o "$kit/Tolvo.dll" "build/windows/$arch/Tolvo.dll"
    "$triplet-strip" --strip-debug -o "$kit/tolvo.exe" "build/windows/$arch/tolvo.exe"
    windows_text emulator/include/tolvo.h "$kit/tolvo.h"
    windows_text samples/windows/Tolvo.ini "$kit/Tolvo.ini"
    windows_text samples/Cheques.ini "$kit/Cheques.ini"
    windows_text packaging/windows/LEIAME.txt "$kit/LEIAME.txt"
    # For C and C++: the export list the DLL was linked with (on 32-bit with each function's
    # stdcall decoration, as MSVC's lib /def takes it) and an import library made from it, whose
    # decorated names load the plain exports.
    windows_text "build/windows/$arch/emulator/Tolvo.def" "$kit/Tolvo.def"
    [ "$arch" = win64 ] || kill=(--kill-at)
    "$triplet-dlltool" --input-def "build/windows/$arch/emulator/Tolvo.def" --dllname Tolvo.dll \
        --output-lib "$kit/Tolvo.lib" "${kill[@]}"
    # For Delphi and C#, and the same small day in each language.
    windows_text packaging/windows/kit/Tolvo.pas "$kit/Tolvo.pas"
    windows_text packaging/windows/kit/Tolvo.cs "$kit/Tolvo.cs"
    for example in packaging/windows/kit/exemplos/*; do
        windows_text "$example" "$kit/exemplos/$(basename "$example")"
    done
    # The licence, and the notices of what the DLL carries inside it.
    cat LICENSE - packaging/windows/TERCEIROS.txt <<<"" >"$kit/licence.utf8"
    windows_text "$kit/licence.utf8" "$kit/LICENCA.txt"
    rm "$kit/licence.utf8"
    rm -f "$zip"
    (cd "$kit" && cmake -E tar cf "$zip" --format=zip LEIAME.txt LICENCA.txt Tolvo.dll tolvo.exe tolvo.h Tolvo.def Tolvo.lib \
        Tolvo.pas Tolvo.cs Tolvo.ini Cheques.ini exemplos)
    echo "$zip"
}
kit win32 i686-w64-mingw32
kit win64 x86_64-w64-mingw32
