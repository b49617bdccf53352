#!/usr/bin/env bash
# Sets everything up and starts the console with the virtual printer, its panel beside it, in
# a working folder of its own (run/, git-ignored): the call logs, the printer's memory, the
# serial capture and the files the printer writes land there, and the repository's root
# stays clean.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
mkdir -p run
# The samples only on first use: the operator's own edits stay.
for f in Tolvo.ini Cheques.ini; do
    [ -e "run/$f" ] || cp "samples/$f" "run/$f"
done
# The program and its library side by side in the working folder, as installed: the serial
# capture and the Tolvo.ini read beside the program are then those of run/.
cp -u build/demozel build/libtolvo.so run/
cd run
# The panel reads the same Tolvo.ini, so it watches the same memory; it ends with the console.
../build/tolvo-painel & painel=$!
trap 'kill "$painel" 2>/dev/null || true' EXIT
./demozel "$@"
