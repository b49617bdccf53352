#!/usr/bin/env bash
# The example of tolvo(3), English and Portuguese, as a reader sees it: each page is rendered,
# the program is cut out of it, built against the build's tolvo.h and libtolvo and run in a
# scratch folder: on a fresh printer it prints the first COO; with the paper end switch on, the
# printer's error and status 1.
#   tests/package/man-example.sh [build folder]     (ctest runs it as man_example)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

for page in packaging/man/tolvo.3 packaging/man/pt_BR/tolvo.3; do
    echo "== $page"
    name=$(echo "$page" | tr / _)
    LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$repo/$page" | col -bx >"$scratch/$name.txt"
    # From the first #include to the last closing brace at the left margin of the program
    # (main's), without the page's indentation.
    awk '/^(EXAMPLE|EXEMPLO)$/ { on = 1; next }
         on && /^[^ ]/ { on = 0 }
         on' "$scratch/$name.txt" |
        awk '!started && /^ +#include/ { started = 1; match($0, /^ +/); indent = RLENGTH }
             started { line[++n] = substr($0, indent + 1); if (line[n] == "}") last = n }
             END { for (i = 1; i <= last; i++) print line[i] }' >"$scratch/$name.c"
    [ "$(head -c 8 "$scratch/$name.c")" = "#include" ] || fail "$page: no example found"
    [ "$(tail -n 1 "$scratch/$name.c")" = "}" ] || fail "$page: the example does not end"
    cc -std=c99 -Wall -Wextra -Werror -I"$repo/emulator/include" -o "$scratch/$name" "$scratch/$name.c" \
        -L"$build" -ltolvo -Wl,-rpath,"$build" || fail "$page: the example does not build"

    pos=$scratch/$name.pos
    mkdir "$pos"
    printf '[Sistema]\r\nPorta=EMULADOR\r\n[Emulador]\r\nMemoria=ecf.sqlite\r\nSincronizar=0\r\n' >"$pos/Tolvo.ini"
    out=$(cd "$pos" && "$scratch/$name" 2>"$pos/err") || { cat "$pos/err"; fail "$page: the example failed"; }
    [ "$out" = "COO 000001" ] || fail "$page: expected the first coupon, got: $out"
    [ ! -s "$pos/err" ] || fail "$page: a message on success: $(cat "$pos/err")"

    printf 'FimPapel=1\r\n' >>"$pos/Tolvo.ini"
    status=0
    out=$(cd "$pos" && "$scratch/$name" 2>"$pos/err") || status=$?
    err=$(cat "$pos/err")
    echo "$err"
    [ "$status" -eq 1 ] || fail "$page: status $status without paper"
    [ -z "$out" ] || fail "$page: a COO without paper: $out"
    [[ $err =~ ^(error|erro)\ [1-9][0-9]*:\ [^\ ] ]] || fail "$page: no printer error: $err"
done
echo "man page example passed"
