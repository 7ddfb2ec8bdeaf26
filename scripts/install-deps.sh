#!/usr/bin/env bash
# Installs the Debian packages a script of the course needs, if any is
# missing. Runs apt-get as root, or through sudo for another user.
#
#   scripts/install-deps.sh [GROUP...]
#
# With no group: what building and running the course needs (the compiler,
# CMake, SDL2, libpng). Each group adds to that:
#   --dev      the tests and benchmarks of the developers' build (GoogleTest,
#              Google Benchmark)
#   --package  what scripts/package.sh needs: dpkg-shlibdeps
#   --fuzz     clang with libFuzzer and the sanitizer runtimes (scripts/fuzz.sh)
#   --web      Emscripten and node, to build the browser site (scripts/build-web.sh),
#              and zip for its learning-platform package (scripts/package-scorm.sh)
#   --browser  headless Chromium and playwright-core (npm, into
#              tests/web/node_modules from tests/web/package-lock.json), unzip
#              and xmllint, for the browser checks and benchmarks
#   --window   the real-window checks: a virtual X server, key sending,
#              screenshots, a window manager and its remote controls
#   --test     every group above, and the package check's
#              desktop-file-validate and lintian (scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/install-deps.sh [--dev] [--package] [--fuzz] [--web] [--browser] [--window] [--test]"
dev=no package=no fuzz=no web=no browser=no window=no test=no
for group in "$@"; do
  case $group in
    --dev) dev=yes ;;
    --package) package=yes ;;
    --fuzz) fuzz=yes ;;
    --web) web=yes ;;
    --browser) browser=yes web=yes ;;
    --window) window=yes ;;
    --test) dev=yes package=yes fuzz=yes web=yes browser=yes window=yes test=yes ;;
    --help | -h) sed -n '2,21p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev)
[[ $dev == yes ]] && packages+=(googletest libgtest-dev libgmock-dev libbenchmark-dev)
[[ $package == yes ]] && packages+=(dpkg-dev)
[[ $fuzz == yes ]] && packages+=(clang libclang-rt-14-dev)
if [[ $web == yes ]]; then
  packages+=(emscripten zip)
  # node and npm come with emscripten's nodejs, or as Debian's packages.
  command -v node >/dev/null || packages+=(nodejs)
fi
if [[ $browser == yes ]]; then
  # unzip and xmllint: the learning-platform package's check.
  packages+=(chromium unzip libxml2-utils)
  command -v npm >/dev/null || packages+=(npm)
fi
# The window checks: a virtual X server, key sending and screenshots; a
# window manager for minimising, fullscreen and close requests, wmctrl to
# ask it for them and xprop to read the window's state.
[[ $window == yes ]] && packages+=(xvfb xauth xdotool imagemagick openbox wmctrl x11-utils)
[[ $test == yes ]] && packages+=(desktop-file-utils lintian)

# playwright-core as the lock file pins it, unless it is there already.
install_node_packages() {
  [[ $browser == yes ]] || return 0
  local lock=tests/web/package-lock.json installed=tests/web/node_modules/.package-lock.json
  if [[ -f "$installed" && ! "$lock" -nt "$installed" ]]; then
    return 0
  fi
  echo "Installing the browser check's node packages (tests/web)"
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
}

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]} == 0)); then
  install_node_packages
  exit 0
fi

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  as_root=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
install_node_packages
