#!/usr/bin/env bash
# Configures and builds into build/ (targets as arguments; everything by default).
# Progress goes to standard error, one line each time the build moves on by a percent (CMake's
# "[ 42%] Building ..." lines); the compiler's whole output goes to build/build.log, and its errors
# are shown when the build fails. RHYTHM_JOBS sets the number of parallel jobs (default: the
# machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/build.log
jobs="${RHYTHM_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "RHYTHM_JOBS needs a whole number of build jobs, 1 or more (it is \"$jobs\")." >&2
    exit 2
fi

# Copies the build's output to the log and shows the steps that do work, once per percent.
progress() {
    local line last=""
    exec 3>"$log"
    while IFS= read -r line; do
        printf '%s\n' "$line" >&3
        if [[ "$line" =~ ^\[\ *([0-9]+)%\]\ (Building|Linking) ]] && [[ "${BASH_REMATCH[1]}" != "$last" ]]; then
            last="${BASH_REMATCH[1]}"
            printf '%s\n' "$line" >&2
        fi
    done
    exec 3>&-
}

echo "Building in build/ with $jobs jobs (the whole output: $log)" >&2
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE="${RHYTHM_BUILD_TYPE:-RelWithDebInfo}" &&
       cmake --build build -j"$jobs" ${1:+--target "$@"}; } 2>&1 | progress; then
    grep -E -B2 -A12 'error|Error' "$log" | head -150 >&2 || tail -80 "$log" >&2
    echo "build failed; the whole output is in $log" >&2
    exit 1
fi
