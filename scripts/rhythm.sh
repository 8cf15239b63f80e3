#!/usr/bin/env bash
# Sets up, builds and runs the game; arguments go to the `rhythm` executable.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh rhythm
exec build/app/rhythm "$@"
