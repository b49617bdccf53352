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
# run/ keeps a printer of its own, apart from the user's (~/.local/share/tolvo/ecf.sqlite).
[ -e run/Tolvo.ini ] || sed 's/^;Memoria=ecf\.sqlite/Memoria=ecf.sqlite/' samples/Tolvo.ini >run/Tolvo.ini
[ -e run/Cheques.ini ] || cp samples/Cheques.ini run/Cheques.ini
# The program, its library and its panel side by side in the working folder, as installed: the
# serial capture and the Tolvo.ini read beside the program are then those of run/. The console
# starts the panel beside its window, on the same Tolvo.ini, and ends it when it ends.
cp -u build/demozel build/libtolvo.so build/tolvo-painel run/
cd run
exec ./demozel "$@"
