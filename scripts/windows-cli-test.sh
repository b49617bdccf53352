#!/usr/bin/env bash
# tolvo.exe as a Windows user meets it, under wine, from the kit (scripts/windows.sh makes it):
# in a folder with an accent ("Automação PDV"), beside Tolvo.dll and a Windows-1252 Tolvo.ini
# whose Memoria has one too ("Dados Ação\ecf.sqlite"), started from another folder:
#  - nova refuses without --sim, makes the printer with it, and later puts the old memory away
#    under a dated name;
#  - estado --json names the memory; chave turns a fault switch on and off;
#  - papel --seguir follows the paper live while the kit's C example sells, and ends on Ctrl+C
#    (SIGINT) with its output whole and status 0;
#  - fita prints the tape, and writes it under an accented name (--saida relatório.txt);
#  - verificar passes, also on memories signed elsewhere (SIGNED_MEMORIES: Linux's OpenSSL key,
#    Windows' CNG key), so the key check reads both;
#  - in a console window (a pseudo-terminal, as cmd.exe gives) the accents come out right, and
#    into a pipe the text is UTF-8.
#   scripts/windows-cli-test.sh [win64] [win32]        (default: both; 32-bit where it runs)
# Its folder is build/windows/cli-test. Exit status 0 only when all of it holds.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
out=$repo/build/windows/cli-test
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(win64 win32)
status=0
fail() {
    echo "windows-cli-test: $*"
    status=1
}

source scripts/windows-common.sh
[ -f build/windows/demozel-tolvo-win64.zip ] || scripts/windows.sh >/dev/null
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps Windows' names on Linux in the locale's encoding: an accent needs a UTF-8 locale.
export LC_ALL=C.UTF-8
export WINEPREFIX=${WINEPREFIX:-$repo/build/windows/wine}
[ -d "$WINEPREFIX" ] || { /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 && /usr/lib/wine/wineserver -w; }

rm -rf "$out"
for arch in "${archs[@]}"; do
    triplet=x86_64-w64-mingw32 loader=/usr/lib/wine/wine64
    if [ "$arch" = win32 ]; then
        triplet=i686-w64-mingw32 loader=/usr/lib/wine/wine
        if ! win32_runs; then
            echo "$arch: 32-bit programs do not run here: tolvo.exe built and checked only (scripts/windows.sh)"
            continue
        fi
    fi
    dir="$out/$arch/Automação PDV"
    elsewhere=$out/$arch/outra
    mkdir -p "$dir" "$elsewhere"
    (cd "$dir" && cmake -E tar xf "$repo/build/windows/demozel-tolvo-$arch.zip" Tolvo.dll tolvo.exe tolvo.h Tolvo.lib exemplos)
    "$triplet-gcc-posix" -std=c99 -static -I"$dir" "$dir/exemplos/Exemplo.c" "$dir/Tolvo.lib" -o "$dir/Exemplo.exe"
    # Written as Notepad's ANSI writes it: Windows-1252.
    printf '[Emulador]\r\nMemoria=Dados A\xe7\xe3o\\ecf.sqlite\r\n' >"$dir/Tolvo.ini"
    mkdir "$dir/Dados Ação"
    memory="$dir/Dados Ação/ecf.sqlite"

    # tolvo.exe started from another folder, as from a shortcut or a PATH: it reads the
    # Tolvo.ini beside it, as the DLL reads the one beside its program.
    tolvo() { (cd "$elsewhere" && timeout 120 "$loader" "$dir/tolvo.exe" "$@"); }
    expect() { # exit, what, command...
        local want=$1 what=$2 got=0
        shift 2
        tolvo "$@" >"$out/$arch/last.out" 2>"$out/$arch/last.err" || got=$?
        tr -d '\r' <"$out/$arch/last.out" >"$out/$arch/last.txt"
        if [ "$got" != "$want" ]; then
            fail "$arch: $what: tolvo $* exited $got, not $want: $(cat "$out/$arch/last.out" "$out/$arch/last.err")"
            return 1
        fi
    }
    has() { # what, text
        grep -qF -- "$2" "$out/$arch/last.txt" || fail "$arch: $1: no \"$2\" in: $(cat "$out/$arch/last.txt")"
    }

    expect 1 "nova without --sim" nova && grep -qF 'confirme com "tolvo nova --sim"' "$out/$arch/last.err" ||
        fail "$arch: nova without --sim did not ask for it"
    [ ! -e "$memory" ] || fail "$arch: nova without --sim made a memory"
    expect 0 "nova" nova --sim && has "nova" 'Dados Ação\ecf.sqlite (fabricação TV'
    [ -f "$memory" ] || fail "$arch: nova made no memory at $memory"
    expect 0 "estado" estado --json &&
        python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert d["memoria"].endswith("\\Automação PDV\\Dados Ação\\ecf.sqlite"), d["memoria"]; assert d["coo"] == 0, d["coo"]' \
            "$out/$arch/last.txt" || fail "$arch: estado --json: $(cat "$out/$arch/last.txt")"
    switch_is() { # state
        expect 0 "chave --json" chave --json &&
            python3 -c 'import json, sys; k = {c["nome"]: c["ligada"] for c in json.load(open(sys.argv[1]))}; sys.exit(k["PoucoPapel"] != (sys.argv[2] == "on"))' \
                "$out/$arch/last.txt" "$1" || fail "$arch: PoucoPapel is not $1: $(cat "$out/$arch/last.txt")"
    }
    expect 0 "chave liga" chave PoucoPapel liga && switch_is on
    expect 0 "chave desliga" chave PoucoPapel desliga && switch_is off

    # The paper, live: followed while the example sells, then Ctrl+C.
    (cd "$elsewhere" && exec "$loader" "$dir/tolvo.exe" papel --seguir >"$out/$arch/papel.out" 2>"$out/$arch/papel.err") &
    follower=$!
    sleep 3
    (cd "$dir" && timeout 300 "$loader" Exemplo.exe >"$out/$arch/exemplo.out" 2>&1) || fail "$arch: the C example did not run"
    for _ in $(seq 60); do
        grep -qF 'PÃO FRANCÊS' "$out/$arch/papel.out" && grep -qF 'TROCO R$' "$out/$arch/papel.out" && break
        sleep 0.5
    done
    kill -INT "$follower"
    followed=0
    wait "$follower" || followed=$?
    [ "$followed" = 0 ] || fail "$arch: papel --seguir ended $followed on Ctrl+C, not 0: $(cat "$out/$arch/papel.err")"
    grep -qF 'PÃO FRANCÊS' "$out/$arch/papel.out" || fail "$arch: papel --seguir did not show the sale: $(cat "$out/$arch/papel.out")"
    [ "$(tail -c1 "$out/$arch/papel.out" | od -An -c | tr -d ' ')" = '\n' ] || fail "$arch: papel --seguir's output ends cut"

    # Into a pipe, the download's bytes as Tolvo_DownloadMFD writes them: Windows-1252.
    expect 0 "fita" fita --coo 1-1 && has "fita" $'P\xc3O FRANC\xcaS' && has "fita" "COO:000001"
    expect 0 "fita --saida" fita --coo 1-1 --saida relatório.txt
    if [ -f "$elsewhere/relatório.txt" ]; then
        iconv -f WINDOWS-1252 -t UTF-8 "$elsewhere/relatório.txt" | grep -qF 'PÃO FRANCÊS' ||
            fail "$arch: relatório.txt does not hold the tape in Windows-1252"
    else
        fail "$arch: fita --saida relatório.txt wrote no relatório.txt"
    fi
    expect 0 "verificar" verificar && has "verificar" "Resultado: tudo confere"
    for signed in ${SIGNED_MEMORIES:-}; do
        cp "$signed" "$out/$arch/assinada.sqlite"
        expect 0 "verificar a signed memory ($signed)" --memoria "$out/$arch/assinada.sqlite" verificar &&
            has "the key of $signed" "[ok]     Chave de assinatura inteira e igual à sua metade pública: chave presente"
    done

    # In a console window (script(1) gives wine a terminal, where it makes a console), every
    # accent right: the program's own texts, a name, and the tape's Windows-1252 text.
    console() { # file, tolvo's arguments...
        local file=$1
        shift
        # A wide terminal, so a long path is not wrapped in the middle of what is looked for.
        script -qec "stty cols 500; cd '$elsewhere' && timeout 120 '$loader' '$dir/tolvo.exe' $*" /dev/null >"$out/$arch/$file" </dev/null || true
    }
    console console-estado.raw estado
    grep -qaF 'Memória:' "$out/$arch/console-estado.raw" && grep -qaF 'fabricação TV' "$out/$arch/console-estado.raw" &&
        grep -qaF 'Automação PDV\Dados Ação' "$out/$arch/console-estado.raw" ||
        fail "$arch: the accents are wrong in a console window: $(tr -d '\r' <"$out/$arch/console-estado.raw")"
    console console-fita.raw fita --coo 1-1
    grep -qaF 'PÃO FRANCÊS' "$out/$arch/console-fita.raw" ||
        fail "$arch: the tape's accents are wrong in a console window: $(tr -d '\r' <"$out/$arch/console-fita.raw")"

    expect 0 "nova again" nova --sim && has "nova again" "Memória antiga guardada em "
    kept=$(sed -n 's/^Memória antiga guardada em .*\\\(ecf-[0-9]\{8\}-[0-9]\{6\}\.sqlite\)$/\1/p' "$out/$arch/last.txt")
    [ -n "$kept" ] && [ -f "$dir/Dados Ação/$kept" ] || fail "$arch: the old memory is not kept beside the new one: $(cat "$out/$arch/last.txt")"

    [ "$status" = 0 ] && echo "$arch: tolvo.exe: nova, estado, chave, papel --seguir, fita, verificar and a console window: right"
done
/usr/lib/wine/wineserver -k 2>/dev/null || true
[ "$status" -eq 0 ] && echo "windows tolvo.exe test: passed"
exit $status
