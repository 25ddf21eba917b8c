#!/usr/bin/env bash
# Installs what is missing, builds the sanitized Debug build and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARE_SANITIZE=ON -DLUMARE_BUILD_TESTS=ON >/dev/null
cmake --build build-test
cd build-test
exec ctest --output-on-failure -j"$(nproc)" --timeout 300
