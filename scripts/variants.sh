#!/usr/bin/env bash
# Builds the other ways the tree is meant to build, each in its own folder, and runs what it can:
#   build-nodesk/  without the desktop backend (as where SDL2, SDL2_ttf or zlib are missing): every test
#   build-clang/   with clang++ and the desktop backend: every test
#   build-fuzz/    the libFuzzer targets with the sanitizers (clang): each run once over its seeds
# Arguments name the variants to build (nodesk clang fuzz); all three by default.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --variants
jobs="${RHYTHM_JOBS:-$(nproc)}"
variants=("$@")
[[ ${#variants[@]} -gt 0 ]] || variants=(nodesk clang fuzz)

configure_and_build() {
    local folder=$1
    shift
    echo "Building in $folder/ (the whole output: $folder/build.log)" >&2
    mkdir -p "$folder"
    if ! { cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" &&
           cmake --build "$folder" -j"$jobs"; } >"$folder/build.log" 2>&1; then
        grep -E -B2 -A12 'error|Error' "$folder/build.log" | head -150 >&2 || tail -80 "$folder/build.log" >&2
        echo "the $folder build failed" >&2
        exit 1
    fi
}

for variant in "${variants[@]}"; do
    case "$variant" in
    nodesk)
        configure_and_build build-nodesk -DRHYTHM_DESKTOP=OFF -DRHYTHM_BENCH=OFF
        ctest --test-dir build-nodesk --output-on-failure --timeout 600 -j"$jobs"
        ;;
    clang)
        CC=clang CXX=clang++ configure_and_build build-clang
        ctest --test-dir build-clang --output-on-failure --timeout 600 -j"$jobs"
        ;;
    fuzz)
        CC=clang CXX=clang++ configure_and_build build-fuzz -DRHYTHM_FUZZ=ON -DRHYTHM_TESTS=OFF \
            -DRHYTHM_BENCH=OFF -DRHYTHM_DESKTOP=OFF
        for target in build-fuzz/tests/fuzz/fuzz_*; do
            reader=${target##*/fuzz_}
            echo "Seeds of $reader" >&2
            "$target" -runs=0 "tests/fuzz/corpus/$reader" >"build-fuzz/$reader.log" 2>&1 ||
                { tail -40 "build-fuzz/$reader.log" >&2; echo "the $reader fuzz target failed on its seeds" >&2; exit 1; }
        done
        ;;
    *)
        echo "unknown variant \"$variant\" (nodesk, clang or fuzz)" >&2
        exit 2
        ;;
    esac
done
