#!/usr/bin/env bash
# Builds everything and passes every test: the unit and screen tests, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# real-window check (the window program under a virtual X server compared
# with the headless picture of the same keys).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
