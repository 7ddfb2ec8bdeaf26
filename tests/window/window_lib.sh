# Pieces the real-window checks share; sourced by real_window_check.sh and
# window_stress_check.sh, which set $work and $course (and $pid for
# wait_for_end, $window for wait_for_size) first and define fail, and by
# tests/package/window_start.sh for find_window alone.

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
