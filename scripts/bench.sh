#!/usr/bin/env bash
# Builds the course and prints the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target vlab-bench >/dev/null
build/bench/vlab-bench "$@"
