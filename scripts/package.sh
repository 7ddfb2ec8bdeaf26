#!/usr/bin/env bash
# Builds the Debian package of the desktop course with CPack from the
# default build and prints its path: build/vlab-course_VERSION_ARCH.deb.
# Install it with: apt install ./build/vlab-course_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
rm -f build/vlab-course_*.deb
(cd build && cpack -G DEB >cpack.log) || { cat build/cpack.log >&2; exit 1; }
debs=(build/vlab-course_*.deb)
[[ -f "${debs[0]}" ]] || { echo "package.sh: CPack wrote no package (see build/cpack.log)" >&2; exit 1; }
echo "$(pwd)/${debs[0]}"
