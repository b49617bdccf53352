#!/usr/bin/env bash
# Sets everything up, builds, and makes the Debian package in build/package/:
#   sudo apt install ./build/package/demozel_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cpack --config build/CPackConfig.cmake -B "$PWD/build/package"
ls "$PWD"/build/package/demozel_*.deb
