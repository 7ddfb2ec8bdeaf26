#!/usr/bin/env bash
# The installed launcher in a real X window, inside xvfb-run (package_test.sh
# starts it so): the main menu's window appears, Enter starts the first
# lesson's window in its place. The caller checks the files afterwards.
#
#   window_start.sh LAUNCHER LOG
#
# Every wait has a time limit; the program is killed at the end.
set -u
launcher=$1 log=$2
unset SDL_VIDEODRIVER

# find_window, asked again until a window is found or its time is up.
# shellcheck source=../window/window_lib.sh
. "$(dirname "$0")/../window/window_lib.sh"

"$launcher" >"$log" 2>&1 &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null' EXIT

# The first window must be the main menu's, not a lesson's that goes on to it.
menu=$(find_window 'VLAB.*' 30)
if [ -z "$menu" ]; then
    echo "no course window appeared within 30 s"
    exit 1
fi
first=$(xdotool getwindowname "$menu")
if [ "$first" != VLABMENU ]; then
    echo "the first window is $first, not VLABMENU"
    exit 1
fi
sleep 0.5  # the first frames
# The menu's window goes as the key starts the lesson: xdotool may then
# report the window gone.
timeout 20 xdotool key --window "$menu" Return 2>/dev/null
lesson=$(find_window VLABB001 30)
if [ -z "$lesson" ]; then
    echo "Enter in the main menu's window started no window VLABB001 within 30 s"
    exit 1
fi
exit 0
