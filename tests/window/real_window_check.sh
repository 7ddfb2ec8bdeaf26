#!/bin/bash
# A course program in a real X window (under Xvfb), driven with xdotool and
# read back from X screenshots.
#
#   real_window_check.sh matches-headless PROGRAM VLAB_RUN WINDOW_SHOT COURSE_DIR
#       types keys into the window and compares the screenshot, pixel by
#       pixel, with vlab-run's render of the same keys; then "m" must start
#       VLABMENU in its place
#   real_window_check.sh missing-menu PROGRAM VLAB_RUN WINDOW_SHOT COURSE_DIR
#       the program alone in its directory: "m" must show why VLABMENU cannot
#       start, in the window, and a key then ends it with status 1
#   real_window_check.sh fullscreen-alone PROGRAM VLAB_RUN WINDOW_SHOT COURSE_DIR
#       with no window manager: F11 must fill the screen and F11 again give
#       the window back, each showing the headless render of the keys
#   real_window_check.sh held-key VLABG001 VLAB_RUN WINDOW_SHOT COURSE_DIR
#       "+" held down in the inverting amplifier, whose moving traces take
#       one key a frame, while the keyboard repeats it faster than that:
#       R2 must stop changing once the key is released
#
# Every wait has a time limit; leftover programs are killed.
set -u
# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
# held-key: the keyboard repeats a held key after 200 ms, 50 times a second.
repeat=''
[ "$1" = held-key ] && repeat='-ardelay 200 -arinterval 20'
start_in_xvfb 150 "$repeat" "$@"

mode=$1
program=$(realpath "$2") vlab_run=$(realpath "$3") window_shot=$(realpath "$4") course=$(realpath "$5")
name=$(basename "$program")
window_keys="Down Right plus x"  # xdotool names
headless_keys="Down Right + x"   # the same keys for vlab-run

fail() {
    echo "FAIL: $*"
    [ -s "$work/err" ] && echo "program's stderr:" && cat "$work/err"
    exit 1
}
make_run_directory

# A close request, as from the window manager: the program $pid, $1 by
# name, must end with status 0.
close_cleanly() {
    kill -TERM "$pid"
    wait_for_end 10
    local status=$?
    [ $status -eq 0 ] || fail "$1 did not close cleanly (status $status)"
    pid=
}

start_program() {
    (cd "$work/run" && exec "$1" 2>"$work/err") &
    pid=$!
    window=$(find_window "$name" 20)
    [ -n "$window" ] || fail "no window $name appeared within 20 s"
    sleep 0.5  # the first frames
}

# The window's picture must be vlab-run's render of the keys $headless_keys.
expect_headless_picture() {
    screenshot "$work/shot.png"
    if ! "$window_shot" compare "$work/shot.png" "$work/reference.png"; then
        echo "the window reads:" && "$window_shot" text "$work/shot.png"
        fail "$1: the window does not show the headless render of: $headless_keys"
    fi
}

matches_headless() {
    timeout 60 "$vlab_run" "$name" --topic-line 0 --keys "$headless_keys" --png "$work/reference.png" >"$work/headless.txt" ||
        fail "vlab-run could not render $name"
    start_program "$program"
    # shellcheck disable=SC2086
    timeout 20 xdotool key --window "$window" --delay 30 $window_keys
    sleep 1
    expect_headless_picture "after the keys"
    # The window goes at once, so xdotool's key release finds no window.
    timeout 10 xdotool key --window "$window" --delay 30 m 2>/dev/null
    [ -n "$(find_window VLABMENU 10)" ] || fail "\"m\" did not bring up VLABMENU within 10 s"
    close_cleanly VLABMENU
    echo "the window shows the headless render; \"m\" started VLABMENU"
}

missing_menu() {
    mkdir "$work/alone"
    cp "$program" "$work/alone/$name"
    start_program "$work/alone/$name"
    local expected="CANNOT START VLABMENU: NO SUCH PROGRAM IN $work/alone"
    for attempt in 1 2; do
        screenshot "$work/shot.png"
        "$window_shot" text "$work/shot.png" >"$work/text.txt"
        grep -qF "$expected" "$work/text.txt" && break
        [ $attempt -eq 1 ] && timeout 10 xdotool key --window "$window" m && sleep 1
    done
    grep -qF "$expected" "$work/text.txt" || { echo "the window reads:"; cat "$work/text.txt"; fail "no message: $expected"; }
    grep -qF "$expected" "$work/err" || fail "the message is not on standard error"
    timeout 10 xdotool key --window "$window" space
    wait_for_end 10
    local status=$?
    [ $status -eq 1 ] || fail "status $status after the key, expected 1"
    pid=
    echo "the window says why VLABMENU cannot start; a key ended it with status 1"
}

# No window manager carries out a fullscreen request here.
fullscreen_alone() {
    timeout 60 "$vlab_run" "$name" --topic-line 0 --keys "$headless_keys" --png "$work/reference.png" >/dev/null ||
        fail "vlab-run could not render $name"
    start_program "$program"
    local before
    before=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    # shellcheck disable=SC2086
    timeout 20 xdotool key --window "$window" --delay 30 $window_keys F11
    wait_for_size 1024 768
    sleep 1
    expect_headless_picture "full screen"
    timeout 20 xdotool key --window "$window" F11
    wait_for_size "${before%x*}" "${before#*x}"
    sleep 1
    expect_headless_picture "back in the window"
    close_cleanly "$name"
    echo "no window manager: F11 filled the screen and gave the $before window back, the picture right in both"
}

# The name plate of R2 ("R2 10k") the window shows, or nothing.
shown_r2() {
    screenshot "$work/shot.png"
    "$window_shot" text "$work/shot.png" | sed -n 9p | grep -o 'R2 [^ ]*'
}

held_key() {
    start_program "$program"
    timeout 10 xdotool key --window "$window" Return  # the menu's first topic
    local before=''
    for _ in $(seq 20); do
        before=$(shown_r2) && break
        sleep 0.5
    done
    [ "$before" = "R2 10k" ] || fail "the inverting amplifier does not show R2 10k: '$before'"
    # Held 1.3 s: about 55 repeats, while the lesson takes about 26 keys.
    timeout 10 xdotool keydown --window "$window" plus
    sleep 1.3
    timeout 10 xdotool keyup --window "$window" plus
    sleep 0.5
    local released later
    released=$(shown_r2)
    sleep 2
    later=$(shown_r2)
    [ "$released" != "$before" ] || fail "holding \"+\" did not step R2 ($before)"
    [ "$later" = "$released" ] || fail "R2 went on changing after the key's release: $released, 2 s later $later"
    close_cleanly "$name"
    echo "\"+\" held: $before to $released, and no further after its release"
}

case $mode in
matches-headless) matches_headless ;;
missing-menu) missing_menu ;;
held-key) held_key ;;
fullscreen-alone) fullscreen_alone ;;
*) fail "unknown mode $mode" ;;
esac
