#!/usr/bin/env bash
# Packages the browser site for learning platforms: builds the site
# (scripts/build-web.sh) and writes build-web/vlab-course-scorm.zip, a
# SCORM 1.2 package that a platform imports as one course: the site's files,
# imsmanifest.xml at the root (platform/web/scorm/imsmanifest.xml.in with
# every file of the site listed under its one resource, launched at the main
# menu's page index.html) and the schema files the manifest names.
set -euo pipefail
cd "$(dirname "$0")/.."

VLAB_JOBS=${VLAB_JOBS:-$(nproc)} scripts/build-web.sh
if ! command -v zip >/dev/null; then
  echo "zip is missing: scripts/install-deps.sh --web installs it" >&2
  exit 1
fi

site=build-web/site package=build-web/vlab-course-scorm.zip
scorm=platform/web/scorm
[[ -f $site/index.html ]] || { echo "the site has no index.html: $site" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$site"/. "$stage"/
cp "$scorm"/*.xsd "$stage"/

# The site's files, relative to its root, one a line in a stable order.
mapfile -t files < <(cd "$site" && find . -type f -printf '%P\n' | LC_ALL=C sort)
xml_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }
printf '%s\n' "${files[@]}" | xml_escape | sed 's|.*|      <file href="&"/>|' > "$stage/files.xml"
awk -v list="$stage/files.xml" '
  $0 == "@FILES@" { while ((getline line < list) > 0) print line; next }
  { print }' "$scorm/imsmanifest.xml.in" > "$stage/imsmanifest.xml"
rm "$stage/files.xml"

rm -f "$package.new"
(cd "$stage" && zip -q -X -D "$OLDPWD/$package.new" imsmanifest.xml ./*.xsd "${files[@]}")
mv "$package.new" "$package"
echo "The learning-platform package: $package (${#files[@]} files of the site, $(du -b "$package" | cut -f1) bytes)"
