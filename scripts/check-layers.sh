#!/bin/sh
# The printer's folders are layered: each may include only its own folder and those below it.
#   model < printout < readings < ecf (the command engine) < memory < files < api, include
# Prints every include that reaches up, and fails if there is one. The terminal's printer,
# tolvo (cli/), has a rule of its own below.
set -eu
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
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
# The system is reached through the port layer alone (base/Platform*.cpp): no other file of
# the printer or of base includes a system header.
cd "$root"
for f in $(find emulator base -name '*.h' -o -name '*.cpp'); do
    case $f in
    base/Platform*.cpp) continue ;;
    esac
    if grep -Eq '^#include <(unistd|fcntl|dlfcn|windows|bcrypt|io|direct|pwd|aclapi|sys/[a-z]+)\.h>' "$f"; then
        echo "$f includes a system header: go through base/Platform.h" >&2
        bad=1
    fi
done
# tolvo (cli/) stands on the printer's store and model, as the panel does, and on base: never on
# the C API's insides, the console's folders, the panel or Qt.
cd "$root"
for f in $(find cli -name '*.h' -o -name '*.cpp'); do
    for used in $(sed -n 's|^#include "\([a-z]*/[a-z]*\)/.*|\1|p; s|^#include "\([a-z]*\)/[^/]*"$|\1|p' "$f"); do
        case $used in
        cli | base | emulator/model | emulator/printout | emulator/readings | emulator/ecf | emulator/memory | emulator/files) ;;
        *)
            echo "$f includes from $used, which tolvo does not stand on" >&2
            bad=1
            ;;
        esac
    done
    if grep -Eq '^#include <Q' "$f"; then
        echo "$f includes Qt" >&2
        bad=1
    fi
done
exit $bad
