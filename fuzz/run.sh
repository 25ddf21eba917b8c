#!/usr/bin/env bash
# Builds the archive reader's fuzz target with clang into build-fuzz/ and runs it for SECONDS (default 600),
# seeded with the typed-stream fixtures. Crashes land in build-fuzz/crashes/; each one belongs in the reader tests.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMARE_BUILD_FUZZ=ON -DLUMARE_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz --target fuzz_archive_reader
mkdir -p build-fuzz/corpus build-fuzz/crashes
seeds=(fuzz/seeds tests/fixtures/typedstream/foundation tests/fixtures/typedstream)
exec build-fuzz/fuzz/fuzz_archive_reader build-fuzz/corpus "${seeds[@]}" \
    -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build-fuzz/crashes/ -print_final_stats=1
