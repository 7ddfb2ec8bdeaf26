#!/usr/bin/env bash
# Builds the course if needed and starts it in a window at the main menu.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
cd build/course
exec ./VLABMENU
