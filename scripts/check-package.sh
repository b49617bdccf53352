#!/usr/bin/env bash
# Checks the Debian package as a user's system would: makes it from the build folder, lints
# it, validates its desktop entries, unpacks it into a scratch root, builds and runs a
# program of one's own against the installed tolvo.h and libtolvo through pkg-config, runs
# the installed tolvo on that program's memory, renders the manual pages (English and
# Portuguese), and starts the installed console from a fresh home: its panel and a program of
# one's own share the user's one printer, and ending them leaves no journal files beside it.
# Everything happens in a scratch folder.
#   scripts/check-package.sh [build folder]     (ctest runs it as package_check)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
scratch=$(mktemp -d)
console=""
cleanup() {
    [ -z "$console" ] || kill "$console" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
step() { echo "== $*"; }
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

step "making the package"
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(echo "$scratch"/out/demozel_*.deb)
[ -f "$deb" ] || fail "no package made"
dpkg-deb --field "$deb"

step "lintian"
# Warnings that stay are explained in packaging/lintian-overrides, shipped in the package.
lintian --fail-on error,warning "$deb" || fail "lintian"

step "contents"
root=$scratch/root
dpkg-deb -x "$deb" "$root"
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=$root/usr/lib/$arch
for f in usr/bin/demozel usr/bin/tolvo-painel usr/include/tolvo/tolvo.h "usr/lib/$arch/pkgconfig/tolvo.pc" \
    usr/share/demozel/samples/Tolvo.ini usr/share/demozel/samples/Cheques.ini \
    usr/share/applications/demozel.desktop usr/share/applications/tolvo-painel.desktop \
    usr/share/icons/hicolor/scalable/apps/demozel.svg usr/share/icons/hicolor/scalable/apps/tolvo-painel.svg \
    usr/share/man/man1/demozel.1.gz usr/share/man/man1/tolvo-painel.1.gz usr/share/man/man3/tolvo.3.gz \
    usr/share/man/pt_BR/man1/demozel.1.gz usr/share/man/pt_BR/man1/tolvo-painel.1.gz \
    usr/share/man/pt_BR/man3/tolvo.3.gz usr/share/doc/demozel/copyright; do
    [ -f "$root/$f" ] || fail "missing /$f"
done
[ "$(readlink "$lib/libtolvo.so")" = libtolvo.so.1 ] || fail "libtolvo.so does not lead to libtolvo.so.1"
objdump -p "$lib/libtolvo.so.1" | grep -Eq 'SONAME +libtolvo\.so\.1$' || fail "libtolvo.so.1 lacks its SONAME"
# The signing library is loaded when a file is first signed, not by every program at its start.
! objdump -p "$lib/libtolvo.so.1" | grep -q 'NEEDED.*libcrypto' || fail "libtolvo.so.1 loads libcrypto at start"
depends=$(dpkg-deb --field "$deb" Depends)
for d in libqt6widgets6 libsqlite3-0 libssl3 libc6 xdg-utils qt6-translations-l10n; do
    [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done

step "manual pages"
# Each page renders without a warning; the Portuguese ones in Portuguese, the C API page
# linked from tolvo.pc.
for page in "$root"/usr/share/man/man[13]/*.gz "$root"/usr/share/man/pt_BR/man[13]/*.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
done
for page in "$root"/usr/share/man/pt_BR/man[13]/*.gz; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page")
    for heading in NOME DESCRIÇÃO "VEJA TAMBÉM"; do
        grep -q "^$heading" <<<"$text" || fail "$page: no $heading"
    done
done
grep -q 'man 3 tolvo' "$lib/pkgconfig/tolvo.pc" || fail "tolvo.pc does not lead to tolvo(3)"
grep -q '^License: Expat' "$root/usr/share/doc/demozel/copyright" || fail "the copyright file names no licence"

step "desktop entries"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop-file-validate"

step "a program of one's own against the installed library"
export PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$lib/pkgconfig
# shellcheck disable=SC2046 # pkg-config's flags are meant to split
cc -std=c99 -Wall -Wextra -Werror -o "$scratch/coupon" "$repo/tests/package/coupon.c" $(pkg-config --cflags --libs tolvo)
readelf -d "$scratch/coupon" | grep -q 'NEEDED.*\[libtolvo\.so\.1\]' || fail "the program does not need libtolvo.so.1"
mkdir "$scratch/pos"
printf '[Sistema]\r\nPorta=EMULADOR\r\n[Emulador]\r\nMemoria=ecf.sqlite\r\nSincronizar=0\r\n' >"$scratch/pos/Tolvo.ini"
coo=$(cd "$scratch/pos" && LD_LIBRARY_PATH=$lib "$scratch/coupon") || fail "the coupon"
echo "$coo"
[ "$coo" = "COO 000001" ] || fail "expected the first coupon, got: $coo"

step "the terminal's printer on that program's memory"
for f in usr/bin/tolvo usr/share/man/man1/tolvo.1.gz usr/share/man/pt_BR/man1/tolvo.1.gz; do
    [ -f "$root/$f" ] || fail "missing /$f"
done
state=$(cd "$scratch/pos" && "$root/usr/bin/tolvo" estado --json) || fail "tolvo estado"
[[ $state == *'"coo": 1,'* ]] || fail "tolvo estado does not see the coupon: $state"
(cd "$scratch/pos" && "$root/usr/bin/tolvo" verificar) || fail "tolvo verificar"

step "the installed console from a fresh home"
home=$scratch/home
work=$home/.local/share/demozel
memory=$home/.local/share/tolvo/ecf.sqlite
mkdir "$home" "$scratch/elsewhere"
# A program of one's own, run where no Tolvo.ini is, prints on the user's printer.
coo=$(cd "$scratch/elsewhere" && env -u XDG_DATA_HOME HOME="$home" LD_LIBRARY_PATH=$lib "$scratch/coupon") ||
    fail "the coupon on the user's printer"
[ "$coo" = "COO 000001" ] || fail "expected the user's first coupon, got: $coo"
[ -f "$memory" ] || fail "the user's printer is not $memory"
journals() { find "$(dirname "$memory")" -name 'ecf.sqlite-*'; }
[ -z "$(journals)" ] || fail "the program left journals: $(journals)"
touch "$scratch/before-start"
env -u XDG_DATA_HOME -u TOLVO_PROGRAM_DIR HOME="$home" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/demozel" >"$scratch/console.log" 2>&1 &
console=$!
panel=""
for _ in $(seq 300); do
    panel=$(pgrep -P "$console" -x tolvo-painel || true)
    [ -n "$panel" ] && [ -f "$work/Tolvo.ini" ] && [ -f "$work/Cheques.ini" ] && break
    kill -0 "$console" 2>/dev/null || { cat "$scratch/console.log"; fail "the console ended at start-up"; }
    sleep 0.1
done
[ -n "$panel" ] || { cat "$scratch/console.log"; fail "the console did not start the panel"; }
cmp "$work/Tolvo.ini" "$root/usr/share/demozel/samples/Tolvo.ini" || fail "Tolvo.ini is not the sample"
cmp "$work/Cheques.ini" "$root/usr/share/demozel/samples/Cheques.ini" || fail "Cheques.ini is not the sample"
echo "working folder set up, panel $panel beside console $console"
# The panel watches the memory the program printed on; a coupon issued from the console's
# folder, as the console would, lands on it too.
for _ in $(seq 100); do
    [ "$(readlink -f /proc/"$panel"/fd/* 2>/dev/null | grep -cx "$memory")" -gt 0 ] && break
    sleep 0.1
done
readlink -f /proc/"$panel"/fd/* 2>/dev/null | grep -qx "$memory" || fail "the panel does not watch $memory"
coo=$(cd "$work" && env -u XDG_DATA_HOME HOME="$home" LD_LIBRARY_PATH=$lib "$scratch/coupon") ||
    fail "the coupon from the console's folder"
[ "$coo" = "COO 000002" ] || fail "the console's folder is not on the user's printer: $coo"
# Ended as a session ends it: the console ends cleanly and so does its panel.
kill -TERM "$console"
status=0
wait "$console" 2>/dev/null || status=$?
console=""
[ "$status" -eq 0 ] || { cat "$scratch/console.log"; fail "the console did not end cleanly ($status)"; }
for _ in $(seq 50); do
    kill -0 "$panel" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$panel" 2>/dev/null || fail "the panel outlived the console"
[ -z "$(journals)" ] || fail "journals left beside the memory: $(journals)"
written=$(find "$root" -newer "$scratch/before-start" -print)
[ -z "$written" ] || fail "written into the installed tree: $written"

echo "package check passed"
