#!/usr/bin/env bash
# The quick loop for everyday work: the developers' build (build/) and its
# unit and screen tests, without the real-window checks under a virtual X
# server, the sanitizer build, soak, fuzzing, browser and package checks
# that scripts/test.sh adds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --dev
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
ctest --preset check -j "$(nproc)"
