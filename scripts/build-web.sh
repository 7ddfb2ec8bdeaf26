#!/usr/bin/env bash
# Builds the course for the browser (the web preset) and gathers the site
# into build-web/site/: index.html (the main menu), one page NAME.html per
# program, the course module vlab-course.js (the programs, the wasm and
# the data files inside), scorm.js (the learning-platform bridge), and for
# a served site the web app manifest, its
# icon and the service worker that keeps the site for use offline. The
# folder runs as it is from disk or from any static web server.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --web
cmake --preset web >/dev/null
cmake --build --preset web -j "${VLAB_JOBS:-$(nproc)}"

course=build-web/course site=build-web/site
rm -rf "$site.new"
mkdir -p "$site.new"
cp "$course/index.html" "$course/vlab-course.js" "$course/scorm.js" "$course/manifest.webmanifest" \
  "$course/vlab-course.svg" "$course/service-worker.js" "$site.new/"
for page in "$course"/VLAB*.html; do
  cp "$page" "$site.new/"
done
rm -rf "$site"
mv "$site.new" "$site"
echo "The site: $site/ ($(du -sb "$site" | cut -f1) bytes); open $site/index.html"
