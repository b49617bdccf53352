#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ ninja-build qt6-base-dev libsqlite3-dev libssl-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth)
scripts/install-packages.sh "${packages[@]}"

cmake -S . -B build -G Ninja ${DEMOZEL_CMAKE_ARGS:-}
cmake --build build -j2
