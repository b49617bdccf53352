#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build qt6-base-dev libsqlite3-dev libssl-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth
          # what the installed console needs beside its libraries: Qt's Portuguese texts, the
          # desktop's file opener
          qt6-translations-l10n xdg-utils
          # making and checking the Debian package (scripts/package.sh, scripts/check-package.sh)
          dpkg-dev file lintian desktop-file-utils pkg-config procps
          # rendering the manual pages, English and Portuguese (scripts/check-package.sh)
          man-db
          # the Windows kit's units and examples, built and run against libtolvo.so (tests/kit):
          # Free Pascal for Delphi's, Mono's compiler and runtime (with Windows-1252) for C#'s
          python3 fp-compiler mono-mcs mono-runtime libmono-i18n-west4.0-cil)
scripts/install-packages.sh "${packages[@]}"

cmake -S . -B build -G Ninja ${DEMOZEL_CMAKE_ARGS:-}
cmake --build build -j2
