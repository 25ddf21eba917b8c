#!/usr/bin/env bash
# Builds one fuzz target with clang into build-fuzz/ and runs it for SECONDS (default 600), seeded with its seeds:
#   fuzz/run.sh [SECONDS [TARGET]]    TARGET: fuzz_archive_reader (default), fuzz_logbook, fuzz_epaves,
#                                             fuzz_text_services, fuzz_udcf_reader, fuzz_uddf_reader,
#                                             fuzz_directories, fuzz_inventories, fuzz_compresseur,
#                                             fuzz_rebreather, fuzz_budget, fuzz_documents
# A sanitizer report stops the run and leaves the input in build-fuzz/crashes/; each one belongs in a test.
#   fuzz/run.sh --replay              builds every target and runs each once on every file of its seeds, as CI
#                                     does; fails on the first crash, sanitizer report or failed round trip.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each target's seed folders and longest input.
target_seeds() {
    case "$1" in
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
    *) echo "no seeds for fuzz target: $1" >&2; exit 2 ;;
    esac
}

configure() {
    local launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLUMARE_BUILD_FUZZ=ON -DLUMARE_BUILD_TESTS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${launcher[@]}" >/dev/null
}

if [ "${1:-}" = "--replay" ]; then
    targets=()
    for f in fuzz/fuzz_*.cpp; do
        t="$(basename "$f" .cpp)"
        target_seeds "$t"   # a target without seeds fails here, before the build
        targets+=("$t")
    done
    configure
    cmake --build build-fuzz -j"${LUMARE_JOBS:-$(nproc)}" --target "${targets[@]}"
    mkdir -p build-fuzz/crashes
    for t in "${targets[@]}"; do
        target_seeds "$t"
        mapfile -t files < <(find "${seeds[@]}" -type f | sort)
        echo "$t: ${#files[@]} seed files"
        # Given files rather than folders, libFuzzer runs each once and stops.
        "build-fuzz/fuzz/$t" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build-fuzz/crashes/$t-" \
            "${files[@]}" >"build-fuzz/replay-$t.log" 2>&1 || { cat "build-fuzz/replay-$t.log"; exit 1; }
    done
    exit 0
fi

seconds="${1:-600}"
target="${2:-fuzz_archive_reader}"
target_seeds "$target"
configure
cmake --build build-fuzz --target "$target"
mkdir -p "build-fuzz/corpus/$target" build-fuzz/crashes
exec "build-fuzz/fuzz/$target" "build-fuzz/corpus/$target" "${seeds[@]}" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/crashes/$target-" -print_final_stats=1
