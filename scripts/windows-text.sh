#!/usr/bin/env bash
# A text of this repository (UTF-8, LF) as the Windows kit ships it: Windows-1252, CR LF.
#   scripts/windows-text.sh IN OUT
set -euo pipefail
[ $# -eq 2 ] || {
    echo "usage: scripts/windows-text.sh IN OUT" >&2
    exit 2
}
iconv -f UTF-8 -t WINDOWS-1252 "$1" | sed 's/\r$//; s/$/\r/' >"$2"
