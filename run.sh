#!/usr/bin/env bash
# Installs what is missing, builds Lumare and starts it; arguments go to Lumare (./run.sh FILE opens FILE).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMARE_BUILD_TESTS=OFF >/dev/null
cmake --build build --target lumare
exec build/lumare "$@"
