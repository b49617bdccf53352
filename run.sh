#!/usr/bin/env bash
# Sets everything up and starts the console with the virtual printer, its panel beside it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./build/tolvo-painel & painel=$!
trap 'kill "$painel" 2>/dev/null || true' EXIT
./build/demozel "$@"
