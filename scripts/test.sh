#!/usr/bin/env bash
# Builds everything and passes every test: the unit and screen tests, the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer, soak
# runs of random keys and short fuzzing runs of every input, the
# real-window check (the window program under a virtual X server compared
# with the headless picture of the same keys), and the browser check (the
# web build in headless Chromium compared with the same headless pictures,
# and its learning-platform package under a SCORM run-time),
# and the Debian package (built from the course's own build, build-course/,
# unpacked, its launcher run).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --test
jobs=$(nproc)

cmake --preset default
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs"
tests/package/package_test.sh

cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# Seeded random keys through every topic under the sanitizers, and every
# outside input fuzzed for a fixed number of executions (scripts/soak.sh
# and scripts/fuzz.sh alone run the long versions).
scripts/soak.sh --keys 25000
scripts/fuzz.sh --runs 1000

# The web build (Emscripten), its site and the site's learning-platform
# package, and the browser checks of them; they use build/'s vlab-run.
VLAB_JOBS=$jobs scripts/build-web.sh
VLAB_JOBS=$jobs scripts/package-scorm.sh
node --test tests/web/web.test.mjs tests/web/site.test.mjs tests/web/a11y.test.mjs tests/web/offline.test.mjs \
  tests/web/results.test.mjs tests/web/scorm.test.mjs tests/web/draw.test.mjs
