#!/usr/bin/env bash
# Installs the Debian packages the course needs to build, run and test, if
# any is missing. Runs apt-get as root, or through sudo for another user.
# --test adds the checks' tools: the real-window checks' X tools and window
# manager, and the browser check's Emscripten, Chromium, node and
# playwright-core (npm, into tests/web/node_modules from
# tests/web/package-lock.json).
# --package (and --test) adds what scripts/package.sh needs: dpkg-shlibdeps
# for the package's dependencies; --test also the package check's
# desktop-file-validate and lintian.
# --fuzz (and --test) adds clang with libFuzzer for scripts/fuzz.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libpng-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
)
if [[ "${1:-}" == "--test" || "${1:-}" == "--fuzz" ]]; then
  # scripts/fuzz.sh: clang and its libFuzzer and sanitizer runtimes.
  packages+=(clang libclang-rt-14-dev)
fi
if [[ "${1:-}" == "--test" || "${1:-}" == "--package" ]]; then
  packages+=(dpkg-dev)
fi
if [[ "${1:-}" == "--test" ]]; then
  packages+=(desktop-file-utils lintian)
  # The real-window check: a virtual X server, key sending and screenshots.
  packages+=(xvfb xauth xdotool imagemagick)
  # The window stress check: a window manager for minimising, fullscreen
  # and close requests, wmctrl to ask it for them and xprop to read the
  # window's state.
  packages+=(openbox wmctrl x11-utils)
  # The browser check: the web build and headless Chromium.
  packages+=(emscripten chromium)
  # node and npm come with emscripten's nodejs, or as Debian's packages.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

# playwright-core as the lock file pins it, unless it is there already.
install_node_packages() {
  [[ "${1:-}" == "--test" ]] || return 0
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
  install_node_packages "$@"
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
install_node_packages "$@"
