#!/usr/bin/env bash
# Builds the course and prints the benchmarks: the desktop figures, the
# window's processor use under Xvfb (bench/window_cpu.sh), then the browser
# figures of the site (bench/web_bench.mjs; it builds the site with
# scripts/build-web.sh). VLAB_BENCH_WINDOW=0 leaves the window figures out,
# VLAB_BENCH_WEB=0 the browser figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --dev
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target vlab-bench >/dev/null
build/bench/vlab-bench "$@"
cmake --build --preset default -j "$(nproc)" --target vlab-run >/dev/null && bench/headless_start.sh build/course/vlab-run

if [[ "${VLAB_BENCH_WINDOW:-1}" != 0 ]]; then
  scripts/install-deps.sh --window
  cmake --build --preset default -j "$(nproc)" --target VLABB001 VLABG001 VLABH001 >/dev/null
  bench/window_cpu.sh build/course
fi

if [[ "${VLAB_BENCH_WEB:-1}" != 0 ]]; then
  scripts/install-deps.sh --browser
  scripts/build-web.sh >/dev/null
  node bench/web_bench.mjs
fi
