#!/bin/bash
# A course window under stress, under Xvfb with a window manager (openbox),
# driven with xdotool and wmctrl and read back from X screenshots:
#
#   window_stress_check.sh MODE COURSE_DIR WINDOW_SHOT
#
#   resize      the window resized forty times in a row, keys between
#   minimise    minimised and restored five times, keys between
#   fullscreen  F11 on and off ten times in a row, then once more on
#   fast-keys   eighty keys sent in a burst while the current-flow animation
#               runs and the lesson polls no key: none lost, none doubled
#   close-animation  a close request in the middle of the animation
#   close-answer     a close request in the middle of a typed answer
#
# The modes that go on end with the window's picture compared, pixel by
# pixel, with vlab-run's render of the same keys; the close modes must end
# the program with status 0 within a few seconds and nothing on stderr.
# COURSE_DIR holds the programs, vlab-run and the data files. Every wait has
# a time limit; leftover programs are killed.
set -u
if [ -z "${VLAB_IN_XVFB:-}" ]; then
    VLAB_IN_XVFB=1 exec timeout -k 5 170 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi

mode=$1
course=$(realpath "$2") window_shot=$(realpath "$3")
vlab_run=$course/vlab-run
unset SDL_VIDEODRIVER

work=$(mktemp -d)
pid='' wm=''
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$wm" ] && kill -TERM "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($mode): $*"
    [ -s "$work/err" ] && echo "program's stderr:" && cat "$work/err"
    exit 1
}

# shellcheck source=window_lib.sh
. "$(dirname "$0")/window_lib.sh"
make_run_directory

start_window_manager() {
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm=$!
    for _ in $(seq 100); do
        wmctrl -m >/dev/null 2>&1 && return
        sleep 0.1
    done
    fail "openbox did not start within 10 s: $(cat "$work/wm.log")"
}

start_program() {
    name=$1
    (cd "$work/run" && exec "$course/$name" 2>"$work/err") &
    pid=$!
    window=$(find_window "$name" 20)
    [ -n "$window" ] || fail "no window $name appeared within 20 s"
    sleep 0.5  # the first frames
}

# vlab-run's key tokens as xdotool's key names.
xdotool_names() {
    local token
    for token in "$@"; do
        case $token in
        +) echo plus ;; -) echo minus ;; '*') echo asterisk ;; /) echo slash ;;
        Enter) echo Return ;; Esc) echo Escape ;; PgUp) echo Prior ;; PgDn) echo Next ;;
        Space) echo space ;; *) echo "$token" ;;
        esac
    done
}

# Types vlab-run tokens into the window, $1 ms apart.
type_keys() {
    local delay=$1
    shift
    # shellcheck disable=SC2046
    timeout 30 xdotool key --window "$window" --delay "$delay" $(xdotool_names "$@") ||
        fail "xdotool could not type: $*"
}

# Waits until the window's text shows $1 (yes) or no longer shows it (no),
# at most $3 s.
wait_for_text() {
    local shown
    for _ in $(seq $(($3 * 2))); do
        screenshot "$work/text.png"
        shown=no
        "$window_shot" text "$work/text.png" | grep -qF "$1" && shown=yes
        [ "$shown" = "$2" ] && return 0
        sleep 0.5
    done
    echo "the window reads:" && "$window_shot" text "$work/text.png"
    [ "$2" = yes ] && fail "the window does not show: $1"
    fail "the window still shows after $3 s: $1"
}

# The program must still run, and its window show vlab-run's render of
# the keys "$@" on topic 0 of the same program.
expect_headless_picture() {
    kill -0 "$pid" 2>/dev/null || fail "$name ended (status $(wait "$pid"; echo $?))"
    timeout 60 "$vlab_run" "$name" --topic-line 0 --keys "$*" --png "$work/reference.png" >/dev/null ||
        fail "vlab-run could not render $name"
    screenshot "$work/shot.png"
    if ! "$window_shot" compare "$work/shot.png" "$work/reference.png"; then
        echo "the window reads:" && "$window_shot" text "$work/shot.png"
        fail "the window does not show the headless render of: $*"
    fi
}

# Asks the window to close as its close button does (through the window
# manager); the program must then end with status 0, quietly.
expect_clean_close() {
    wmctrl -i -c "$window" || fail "wmctrl could not ask window $window to close"
    wait_for_end 5
    local status=$?
    [ $status -eq 0 ] || fail "status $status after the close request, expected 0"
    pid=
    [ -s "$work/err" ] && fail "the program wrote to stderr"
    return 0
}

# Waits (at most 10 s) until the window manager shows the window as
# minimised (yes) or not (no).
wait_for_minimised() {
    local state
    for _ in $(seq 100); do
        state=no
        xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN && state=yes
        [ "$state" = "$1" ] && return 0
        sleep 0.1
    done
    fail "the window's minimised state is not $1"
}

stress_resize() {
    start_program VLABB001
    # Twenty sizes, from 1 x 1 to larger than the display, twice over.
    local sizes=(1x1 200x150 2000x1500 641x351 1023x767 100x700 900x90 320x240 1x768 1024x1
                 800x600 333x777 960x720 1500x400 400x1500 17x13 700x525 1280x960 643x481 960x720)
    local keys=(i + + r + / v + Right Down x + p - Left)
    local count=0 size
    for size in "${sizes[@]}" "${sizes[@]}"; do
        xdotool windowsize "$window" "${size%x*}" "${size#*x}" || fail "xdotool could not resize the window"
        [ $count -lt ${#keys[@]} ] && type_keys 0 "${keys[$count]}"
        count=$((count + 1))
    done
    # An odd size at the end, letterboxed left and right. (Below about twice
    # the screen's 350 rows the linear filtering blends neighbouring pixels,
    # which a pixel-by-pixel comparison cannot allow for.)
    xdotool windowsize "$window" 1003 741
    wait_for_size 1003 741
    sleep 1
    expect_headless_picture "${keys[@]}"
    echo "forty resizes in a row: the window shows the headless render"
}

stress_minimise() {
    start_program VLABB001
    local keys=(i + + r + + x)
    for round in 1 2 3 4 5; do
        xdotool windowminimize "$window" || fail "xdotool could not minimise the window"
        wait_for_minimised yes
        sleep 0.3
        wmctrl -i -a "$window" || fail "wmctrl could not restore the window"
        wait_for_minimised no
        type_keys 30 "${keys[@]:$((round - 1)):1}"
    done
    type_keys 30 "${keys[@]:5}"
    sleep 1
    expect_headless_picture "${keys[@]}"
    echo "minimised and restored five times: the window shows the headless render"
}

stress_fullscreen() {
    start_program VLABB001
    local before
    before=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
    for _ in $(seq 10); do type_keys 0 F11; done
    type_keys 30 i + +
    wait_for_size "${before%x*}" "${before#*x}"
    sleep 1
    expect_headless_picture i + +
    type_keys 30 F11
    wait_for_size 1024 768
    type_keys 30 r +
    sleep 1
    expect_headless_picture i + + r +
    type_keys 30 F11
    wait_for_size "${before%x*}" "${before#*x}"
    sleep 1
    expect_headless_picture i + + r +
    echo "F11 ten times in a row and once more: fullscreen and back show the headless render"
}

# Eighty keys, each of which changes a value the screen shows: I steps by
# .001 A, so a key lost or doubled shows as another current.
fast_key_burst() {
    local keys=(i)
    for _ in $(seq 40); do keys+=(+); done
    keys+=(r)
    for _ in $(seq 30); do keys+=(+); done
    for _ in $(seq 7); do keys+=(-); done
    keys+=(x)
    echo "${keys[@]}"
}

stress_fast_keys() {
    start_program VLABB001
    # shellcheck disable=SC2207
    local burst=($(fast_key_burst))
    type_keys 0 c
    sleep 0.2  # the animation has begun: no poll until it is over
    # 10 ms a key, 5 ms from a key's release to the next press: SDL takes a
    # release and a press of the same key less than 2 ms apart for the
    # keyboard repeating a held key, and a repeat joins the key queue only
    # while it is empty.
    type_keys 10 "${burst[@]}"
    wait_for_text "CURRENT FLOWS FROM +VE TO -VE" no 60
    sleep 1  # the keys follow the animation
    wait_for_text "# I  41mA" yes 5  # "x" shows it in mA
    expect_headless_picture c "${burst[@]}"
    echo "${#burst[@]} keys during the animation: none lost, none doubled"
}

stress_close_animation() {
    start_program VLABB001
    type_keys 0 c
    wait_for_text "CURRENT FLOWS FROM +VE TO -VE" yes 5
    expect_clean_close
    echo "closed in the middle of the animation: status 0"
}

stress_close_answer() {
    start_program VLABC001
    type_keys 30 s
    wait_for_text "GATE TYPE ? ****" yes 5
    type_keys 30 x n
    wait_for_text "GATE TYPE ? xn**" yes 5
    expect_clean_close
    echo "closed in the middle of a typed answer: status 0"
}

start_window_manager
case $mode in
resize) stress_resize ;;
minimise) stress_minimise ;;
fullscreen) stress_fullscreen ;;
fast-keys) stress_fast_keys ;;
close-animation) stress_close_animation ;;
close-answer) stress_close_answer ;;
*) fail "unknown mode $mode" ;;
esac
# The programs that go on must still close cleanly.
[ -n "$pid" ] && expect_clean_close
exit 0
