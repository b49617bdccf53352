#!/bin/sh
# The printer's folders are layered: each may include only its own folder and those below it.
#   model < printout < readings < ecf (the command engine) < memory < files < api, include
# Prints every include that reaches up, and fails if there is one.
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root/emulator"
rank() {
    case $1 in
    model) echo 1 ;;
    printout) echo 2 ;;
    readings) echo 3 ;;
    ecf) echo 4 ;;
    memory) echo 5 ;;
    files) echo 6 ;;
    api | include) echo 7 ;;
    *) echo 0 ;;
    esac
}
bad=0
for dir in */; do
    dir=${dir%/}
    own=$(rank "$dir")
    if [ "$own" = 0 ]; then
        echo "emulator/$dir: a folder with no place among the layers" >&2
        bad=1
        continue
    fi
    for f in $(find "$dir" -name '*.h' -o -name '*.cpp'); do
        for used in $(sed -n 's|^#include "emulator/\([a-z]*\)/.*|\1|p' "$f"); do
            if [ "$(rank "$used")" -gt "$own" ] || [ "$(rank "$used")" = 0 ]; then
                echo "emulator/$f includes from emulator/$used, a layer above it" >&2
                bad=1
            fi
        done
    done
done
exit $bad
