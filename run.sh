#!/usr/bin/env bash
# Sets everything up and starts the console with the virtual printer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
exec ./build/demozel "$@"
