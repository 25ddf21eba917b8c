#!/usr/bin/env bash
# Builds one fuzz target with clang into build-fuzz/ and runs it for SECONDS (default 600), seeded with its seeds:
#   fuzz/run.sh [SECONDS [TARGET]]    TARGET: fuzz_archive_reader (default), fuzz_logbook, fuzz_epaves,
#                                             fuzz_text_services, fuzz_udcf_reader, fuzz_uddf_reader,
#                                             fuzz_directories, fuzz_inventories, fuzz_compresseur,
#                                             fuzz_rebreather, fuzz_budget, fuzz_documents
# A sanitizer report stops the run and leaves the input in build-fuzz/crashes/; each one belongs in a test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
target="${2:-fuzz_archive_reader}"
case "$target" in
fuzz_archive_reader) seeds=(fuzz/seeds/archive tests/fixtures/typedstream); max_len=65536 ;;
fuzz_logbook) seeds=(fuzz/seeds/archive tests/fixtures/logbook); max_len=65536 ;;
fuzz_epaves) seeds=(tests/fixtures/directories); max_len=65536 ;;
fuzz_inventories) seeds=(fuzz/seeds/inventories); max_len=65536 ;;
fuzz_text_services) seeds=(fuzz/seeds/text); max_len=4096 ;;
fuzz_udcf_reader) seeds=(fuzz/seeds/udcf); max_len=16384 ;;
fuzz_uddf_reader) seeds=(fuzz/seeds/uddf); max_len=16384 ;;
fuzz_directories) seeds=(tests/fixtures/directories); max_len=65536 ;;
fuzz_compresseur | fuzz_rebreather | fuzz_budget | fuzz_documents)
    seeds=(tests/fixtures/registers); max_len=65536 ;;
*) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLUMARE_BUILD_FUZZ=ON -DLUMARE_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target "$target"
mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
exec "build-fuzz/fuzz/$target" "build-fuzz/corpus/$target" "${seeds[@]}" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/crashes/$target-" -print_final_stats=1
