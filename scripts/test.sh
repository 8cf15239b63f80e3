#!/usr/bin/env bash
# Sets up, builds and runs every test. Extra arguments go to ctest (for example -R Routine).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests
# The Socket.IO test peer's packages, pinned by its lock file.
if [[ -f tests/peer/package-lock.json ]] &&
   [[ ! -d tests/peer/node_modules || tests/peer/package-lock.json -nt tests/peer/node_modules ]]; then
    (cd tests/peer && npm ci --silent --no-audit --no-fund >/dev/null)
    touch tests/peer/node_modules
fi
scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)" "$@"
