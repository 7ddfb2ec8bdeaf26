#!/usr/bin/env bash
# Builds the course if needed and starts it in a window at the main menu.
# The course has a build of its own (the course preset, build-course/):
# only the programs and data files, no tests, and warnings that a newer
# compiler may give never stop it. The developers' build (build/) is left
# alone, so switching between the two rebuilds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset course >/dev/null
cmake --build --preset course -j "$(nproc)"
cd build-course/course
exec ./VLABMENU "$@"
