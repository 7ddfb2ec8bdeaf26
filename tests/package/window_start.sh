#!/usr/bin/env bash
# The installed launcher in a real X window, inside xvfb-run (package_test.sh
# starts it so). The caller checks the files and the picture afterwards.
#
#   window_start.sh LAUNCHER LOG
#       the main menu's window appears, Enter starts the first lesson's
#       window in its place
#   window_start.sh LAUNCHER LOG SHOT NAME [K]
#       "LAUNCHER NAME K": NAME's window is the first to appear (no main
#       menu before it); its screenshot goes to SHOT, then "m" brings up
#       the main menu's window in its place
#
# Every wait has a time limit; the program is killed at the end.
set -u
launcher=$1 log=$2
shift 2
shot=
if (($# > 0)); then
    shot=$1
    shift
fi
expected=${1:-VLABMENU}
unset SDL_VIDEODRIVER

# find_window, asked again until a window is found or its time is up.
# shellcheck source=../window/window_lib.sh
. "$(dirname "$0")/../window/window_lib.sh"

"$launcher" "$@" >"$log" 2>&1 &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null' EXIT

# The first window must be the one asked for, not another that goes on to it.
first_window=$(find_window 'VLAB.*' 30)
if [ -z "$first_window" ]; then
    echo "no course window appeared within 30 s"
    exit 1
fi
first=$(xdotool getwindowname "$first_window")
if [ "$first" != "$expected" ]; then
    echo "the first window is $first, not $expected"
    exit 1
fi
sleep 0.5  # the first frames

if [ -z "$shot" ]; then
    # The menu's window goes as the key starts the lesson: xdotool may then
    # report the window gone.
    timeout 20 xdotool key --window "$first_window" Return 2>/dev/null
    lesson=$(find_window VLABB001 30)
    if [ -z "$lesson" ]; then
        echo "Enter in the main menu's window started no window VLABB001 within 30 s"
        exit 1
    fi
    exit 0
fi

if ! timeout 20 import -window "$first_window" "$shot"; then
    echo "cannot take a screenshot of the window $expected"
    exit 1
fi
timeout 10 xdotool key --window "$first_window" m 2>/dev/null
if [ -z "$(find_window VLABMENU 30)" ]; then
    echo "\"m\" in the window $expected brought up no window VLABMENU within 30 s"
    exit 1
fi
exit 0
