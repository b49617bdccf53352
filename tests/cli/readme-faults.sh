#!/usr/bin/env bash
# Runs the README's two POS examples ("Testing a POS against field faults") exactly as written:
# each must sell its coupon once although the answer to its closing is lost.
# usage: readme-faults.sh README.md BUILD_DIR
set -euo pipefail
readme=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
block() { # the first fenced block of a language in the section
    awk -v lang="$1" '
        /^## Testing a POS against field faults/ { in_section = 1; next }
        in_section && /^## / { exit }
        in_section && !done && $0 == "```" lang { inside = 1; next }
        inside && $0 == "```" { inside = 0; done = 1; next }
        inside { print }' "$readme"
}
block c > "$work/pdv.c"
block python > "$work/pdv.py"
test -s "$work/pdv.c" && test -s "$work/pdv.py"
cd "$work"
printf '[Emulador]\nMemoria=pdv.sqlite\n' > Tolvo.ini
export PATH="$build:$PATH"
cc -Wall -Wextra -Werror -I"$(dirname "$readme")/emulator/include" pdv.c -o pdv -L"$build" -ltolvo -Wl,-rpath,"$build"
check() { # output of a run, and the number of coupons the printer holds after it
    grep -q "foi fechado, a resposta se perdeu" <<<"$1" && grep -q ", uma vez" <<<"$1" || {
        echo "unexpected output: $1" >&2
        exit 1
    }
    tolvo estado --json | grep -q "\"ccf\": $2," || {
        echo "the printer does not hold $2 coupons" >&2
        tolvo estado >&2
        exit 1
    }
}
check "$(./pdv)" 1
if command -v python3 >/dev/null; then
    check "$(TOLVO_LIB="$build/libtolvo.so.1" python3 pdv.py)" 2
else
    echo "python3 missing: the Python example was not run" >&2
fi
tolvo verificar >/dev/null
echo "README examples: each sale issued once"
