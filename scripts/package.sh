#!/usr/bin/env bash
# Builds the Debian package of the desktop course with CPack from the
# course's own build (the course preset, build-course/) and prints its
# path: build/vlab-course_VERSION_ARCH.deb.
# Install it with: apt install ./build/vlab-course_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --package
cmake --preset course >/dev/null
cmake --build --preset course -j "$(nproc)"
rm -f build-course/vlab-course_*.deb build/vlab-course_*.deb
(cd build-course && cpack -G DEB >cpack.log) || { cat build-course/cpack.log >&2; exit 1; }
debs=(build-course/vlab-course_*.deb)
[[ -f "${debs[0]}" ]] || { echo "package.sh: CPack wrote no package (see build-course/cpack.log)" >&2; exit 1; }
mkdir -p build
mv "${debs[0]}" build/
echo "$(pwd)/build/$(basename "${debs[0]}")"
