#!/usr/bin/env bash
# The builds that ./test.sh leaves out, each in a tree of its own, a compiler warning failing each:
#   build-clang/  clang, Release: the application, the tests and the benchmarks
#   build-fuzz/   clang with the fuzzer's instrumentation on every target: the fuzz targets, each run once on
#                 every file of its seeds (fuzz/run.sh --replay); a crash or sanitizer report fails the run
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs="${LUMARE_JOBS:-$(nproc)}"
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== clang Release: application, tests, benchmarks"
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DLUMARE_BUILD_TESTS=ON -DLUMARE_BUILD_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}" >/dev/null
cmake --build build-clang -j"$jobs"

echo "== fuzz targets: build and replay of the seeds"
LUMARE_JOBS="$jobs" fuzz/run.sh --replay
