#!/usr/bin/env bash
# Configures and builds into build/ (targets as arguments; everything by default).
# The compiler's output goes to build/build.log and is shown only when the build fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/build.log
if ! { cmake -S . -B build -DCMAKE_BUILD_TYPE="${RHYTHM_BUILD_TYPE:-RelWithDebInfo}" &&
       cmake --build build -j"$(nproc)" ${1:+--target "$@"}; } >"$log" 2>&1; then
    grep -E -B2 -A12 'error|Error' "$log" | head -150 >&2 || tail -80 "$log" >&2
    echo "build failed; the whole output is in $log" >&2
    exit 1
fi
