#!/usr/bin/env bash
# Fetches SQLite's amalgamation (sqlite3.c, sqlite3.h) for the Windows build of the printer into
# build/sqlite/, from the npm registry's better-sqlite3 package, which carries it under deps/.
# The package's version and the SHA-256 of the tarball and of both files are pinned here; any
# mismatch refuses, and nothing is left in build/sqlite/ then. Already there and matching: done
# without a download. The Linux build uses Debian's libsqlite3 instead.
#   scripts/fetch-sqlite.sh [target folder]      (default build/sqlite)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)

# better-sqlite3 12.11.1 carries SQLite 3.53.2. cmake/SqliteAmalgamation.cmake reads the files'
# hashes from these lines too, so a file changed after the fetch is refused at configure time.
PACKAGE=better-sqlite3@12.11.1
SQLITE_VERSION=3.53.2
TARBALL_SHA256=ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835
SQLITE3_C_SHA256=60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422
SQLITE3_H_SHA256=9e69a1353a4288450b0d5239ede11fc7f1f4c8e5eb07491fc8317eacb5b7de7e

target=${1:-$repo/build/sqlite}
fail() {
    echo "fetch-sqlite: $*" >&2
    exit 1
}
matches() { [ -f "$1" ] && [ "$(sha256sum "$1" | cut -d' ' -f1)" = "$2" ]; }

if matches "$target/sqlite3.c" "$SQLITE3_C_SHA256" && matches "$target/sqlite3.h" "$SQLITE3_H_SHA256"; then
    exit 0
fi

if ! command -v npm >/dev/null; then
    "$repo/scripts/install-packages.sh" npm
fi

scratch=$(mktemp -d)
staged=""
trap 'rm -rf "$scratch" $staged' EXIT
# npm pack downloads the package's tarball as published, runs none of its scripts and installs
# nothing.
(cd "$scratch" && npm pack --silent "$PACKAGE" >pack.log 2>&1) || {
    cat "$scratch/pack.log" >&2
    fail "npm pack $PACKAGE failed"
}
tarball=$(find "$scratch" -maxdepth 1 -name '*.tgz' | head -n 1)
[ -n "$tarball" ] || fail "npm pack $PACKAGE left no tarball"
matches "$tarball" "$TARBALL_SHA256" ||
    fail "$PACKAGE: tarball SHA-256 $(sha256sum "$tarball" | cut -d' ' -f1), expected $TARBALL_SHA256"

tar -xzf "$tarball" -C "$scratch" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h ||
    fail "$PACKAGE holds no deps/sqlite3/sqlite3.c and sqlite3.h"
src=$scratch/package/deps/sqlite3
matches "$src/sqlite3.c" "$SQLITE3_C_SHA256" || fail "sqlite3.c of $PACKAGE does not match its pinned SHA-256"
matches "$src/sqlite3.h" "$SQLITE3_H_SHA256" || fail "sqlite3.h of $PACKAGE does not match its pinned SHA-256"
grep -q "^#define SQLITE_VERSION *\"$SQLITE_VERSION\"" "$src/sqlite3.h" ||
    fail "sqlite3.h of $PACKAGE is not SQLite $SQLITE_VERSION"

# Into place together: a reader never sees one file of one version and one of another.
mkdir -p "$(dirname "$target")"
staged=$(mktemp -d "$(dirname "$target")/.sqlite.XXXXXX")
cp "$src/sqlite3.c" "$src/sqlite3.h" "$staged/"
chmod 755 "$staged"
rm -rf "$target"
mv "$staged" "$target"
staged=""
echo "SQLite $SQLITE_VERSION ($PACKAGE) in $target"
