#!/usr/bin/env bash
# Builds the course if needed and starts it in a window at the main menu.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# A newer compiler may warn where ours does not: that must not stop a student.
cmake --preset default -DVLAB_WERROR=OFF >/dev/null
cmake --build --preset default -j "$(nproc)"
cd build/course
exec ./VLABMENU
