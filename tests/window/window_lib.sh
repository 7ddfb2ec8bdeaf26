# Pieces the real-window checks share; sourced by real_window_check.sh,
# window_stress_check.sh and tests/results/window_results_check.sh, which
# set $work and $course (and $pid for wait_for_end, $window for
# wait_for_size and screenshot) first and define fail, by
# tests/package/window_start.sh for find_window alone, and by
# bench/window_cpu.sh and bench/window_idle_cpu.sh.

# start_in_xvfb LIMIT XVFB_OPTIONS ARGS...: outside Xvfb, runs the calling
# script again with ARGS under a fresh one (a 1024x768 screen, -noreset and
# XVFB_OPTIONS), at most LIMIT s in all, in place of this shell. Inside it,
# sets up what the script's window programs run with: the X display rather
# than SDL_VIDEODRIVER, a scratch directory $work, and $pid (the program
# running, if any), killed and removed when the script ends. -noreset: Xvfb
# otherwise resets whenever its last client leaves, as when a program closes
# its window to start the next one, and the next window then takes many
# seconds to appear.
start_in_xvfb() {
    local limit=$1 options=$2
    shift 2
    if [ -z "${VLAB_IN_XVFB:-}" ]; then
        VLAB_IN_XVFB=1 exec timeout -k 5 "$limit" \
            xvfb-run -a -s "-screen 0 1024x768x24 -noreset${options:+ $options}" bash "$0" "$@"
    fi
    unset SDL_VIDEODRIVER
    work=$(mktemp -d)
    pid=
    trap cleanup_work EXIT
}

cleanup_work() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    rm -rf "$work"
}

# A course directory of its own in $work/run: the data files of $course and
# a topic hand-over naming the first topic.
make_run_directory() {
    mkdir "$work/run"
    find "$course" -maxdepth 1 -type f ! -perm -u+x ! -name VLABPATH.TXT -exec cp {} "$work/run/" \;
    echo 0 >"$work/run/VLABPATH.TXT"
}

# The id of the visible window titled exactly $1, waiting at most $2 s.
# xdotool's search ends at once with an X error (BadWindow) when a window
# goes while it looks (the window manager's, a program's that starts the
# next one), so it is asked again until one is found or the time is up.
find_window() {
    local deadline=$((SECONDS + $2)) id
    while :; do
        id=$(timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && echo "$id" && return 0
        [ $SECONDS -lt $deadline ] || return 0
        sleep 0.1
    done
}

# Waits until the program $pid has ended (at most $1 s); its status, or 124.
wait_for_end() {
    for _ in $(seq $(($1 * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && return 124
    wait "$pid"
}

# A screenshot of the window $window into the file $1.
screenshot() {
    timeout 20 import -window "$window" "$1" || fail "cannot take a screenshot of window $window"
}

# Waits (at most 10 s) for the window's size to become $1 x $2.
wait_for_size() {
    local geometry
    for _ in $(seq 100); do
        geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
        [ "$geometry" = "$1x$2" ] && return 0
        sleep 0.1
    done
    fail "the window is $geometry, not $1x$2"
}
