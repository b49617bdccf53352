#!/usr/bin/env bash
# The Windows kit's examples with its units, as the kit ships them (Windows-1252, CR LF), built on
# Linux against libtolvo.so and run on a new printer each: every language must print the same
# day (tests/kit/Exemplo.expected, in UTF-8).
#   tests/kit/examples.sh c|pascal|csharp <folder of libtolvo.so> <scratch folder>
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
language=$1 lib=$(cd "$2" && pwd) out=$3
kit=$repo/packaging/windows/kit
rm -rf "$out"
mkdir -p "$out/src" "$out/run"
for f in "$kit"/Tolvo.pas "$kit"/Tolvo.cs "$kit"/exemplos/* "$repo/emulator/include/tolvo.h"; do
    "$repo/scripts/windows-text.sh" "$f" "$out/src/$(basename "$f")"
done
src=$out/src run=$out/run
case $language in
c)
    cc -std=c99 -Wall -Wextra -Werror -I"$src" "$src/Exemplo.c" -L"$lib" -ltolvo -o "$run/exemplo"
    program=("$run/exemplo")
    ;;
pascal)
    # Delphi's dialect, warnings about the unit's unused parameters aside; the unit names
    # libtolvo on Linux.
    fpc -Mdelphi -vew -Fu"$src" -Fl"$lib" -FU"$out" -FE"$run" -o"$run/exemplo" "$src/Exemplo.dpr" >"$out/fpc.log" ||
        { cat "$out/fpc.log"; exit 1; }
    program=("$run/exemplo")
    ;;
csharp)
    mcs -codepage:1252 -warnaserror -out:"$run/exemplo.exe" "$src/Exemplo.cs" "$src/Tolvo.cs"
    # Mono finds Windows' Tolvo.dll as Linux's libtolvo.so through its map.
    printf '<configuration><dllmap dll="Tolvo.dll" target="%s/libtolvo.so"/></configuration>\n' "$lib" \
        >"$run/exemplo.exe.config"
    program=(mono "$run/exemplo.exe")
    ;;
*)
    echo "usage: tests/kit/examples.sh c|pascal|csharp <folder of libtolvo.so> <scratch folder>" >&2
    exit 2
    ;;
esac
printf '[Emulador]\r\nMemoria=ecf.sqlite\r\n' >"$run/Tolvo.ini"
(cd "$run" && LD_LIBRARY_PATH=$lib LANG=C.UTF-8 "${program[@]}") >"$out/output.raw"
# C and Pascal print the library's bytes (Windows-1252); C# its strings, in UTF-8 here.
if [ "$language" = csharp ]; then
    tr -d '\r' <"$out/output.raw" >"$out/output.txt"
else
    iconv -f WINDOWS-1252 -t UTF-8 "$out/output.raw" | tr -d '\r' >"$out/output.txt"
fi
diff -u "$repo/tests/kit/Exemplo.expected" "$out/output.txt"
echo "$language: the example's day as expected"
