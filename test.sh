#!/usr/bin/env bash
# Installs what is missing, builds the sanitized Debug build and runs every test. A compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMARE_SANITIZE=ON -DLUMARE_BUILD_TESTS=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}" >/dev/null
cmake --build build-test
cd build-test
exec ctest --output-on-failure -j"$(nproc)" --timeout 300
