#!/bin/bash
# Processor use of the course's windows under Xvfb: each case starts a
# program in a window, types the keys that bring up a waiting topic or an
# animation, and then measures the process's CPU time (utime + stime from
# /proc/PID/stat, all its threads) over 5 s, in percent of one core. The
# main thread (the lesson and the backend) is shown apart from the other
# threads (a software OpenGL renderer's rasteriser threads), so a lesson's
# own busy waiting can be told from the cost of presenting.
#
#   bench/window_cpu.sh [COURSE_DIR] [CASE...]
#
# COURSE_DIR defaults to build/course (the programs and data files). The
# cases, all of them by default:
#   waiting    VLABB001, Ohm's law waiting for a key
#   flow       VLABB001, the current-flow animation ("c")
#   opamp      VLABG001 topic 1, the inverting amplifier's moving traces
#   multiplex  VLABH001 topic 3, FAST multiplexing
# SDL_RENDER_DRIVER, when set, is passed on to the programs (the backend
# otherwise chooses). Needs xvfb-run and xdotool.
set -u
# shellcheck source=../tests/window/window_lib.sh
. "$(dirname "$0")/../tests/window/window_lib.sh"
start_in_xvfb 170 "" "$@"

course=$(realpath "${1:-build/course}")
shift
cases=("$@")
[ ${#cases[@]} -gt 0 ] || cases=(waiting flow opamp multiplex)
seconds=5
make_run_directory

# utime + stime in clock ticks: of the whole process (all threads, those
# that ended included), or of the thread $2 of it.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }
thread_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/task/$2/stat"; }
thread_count() { find "/proc/$1/task" -mindepth 1 -maxdepth 1 | wc -l; }

# measure LABEL PROGRAM KEYS...: one line of figures.
measure() {
    local label=$1 name=$2
    shift 2
    [ -x "$course/$name" ] || { echo "no program $course/$name" >&2; return 1; }
    (cd "$work/run" && exec "$course/$name" 2>/dev/null) &
    pid=$!
    local window
    window=$(find_window "$name" 20)
    if [ -z "$window" ]; then
        echo "no window $name appeared" >&2
        return 1
    fi
    sleep 1  # past start-up
    [ $# -gt 0 ] && timeout 10 xdotool key --window "$window" --delay 100 "$@"
    sleep 1  # into the animation
    local p0 m0 p1 m1 s0 s1 threads
    p0=$(cpu_ticks "$pid") m0=$(thread_ticks "$pid" "$pid") s0=$(date +%s.%N)
    sleep "$seconds"
    p1=$(cpu_ticks "$pid") m1=$(thread_ticks "$pid" "$pid") s1=$(date +%s.%N) threads=$(thread_count "$pid")
    kill -0 "$pid" 2>/dev/null || { echo "$name ended during the measurement" >&2; return 1; }
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    awk -v label="$label" -v p0="$p0" -v p1="$p1" -v m0="$m0" -v m1="$m1" -v s0="$s0" -v s1="$s1" \
        -v threads="$threads" -v hz="$(getconf CLK_TCK)" 'BEGIN {
            whole = (p1 - p0) / hz / (s1 - s0) * 100; main = (m1 - m0) / hz / (s1 - s0) * 100
            others = whole > main ? whole - main : 0  # the two are read a moment apart
            printf "%-38s %6.1f %% %6.1f %% %6.1f %%  %3d\n", label, whole, main, others, threads
        }'
}

printf "window CPU over %d s in %% of one core, renderer %s\n" "$seconds" "${SDL_RENDER_DRIVER:-chosen by the backend}"
printf "%-38s %8s %8s %8s  %s\n" case whole main others threads
status=0
for c in "${cases[@]}"; do
    case $c in
    waiting) measure "waiting topic (VLABB001)" VLABB001 ;;
    flow) measure "current flow (VLABB001 c)" VLABB001 c ;;
    opamp) measure "op-amp traces (VLABG001 topic 1)" VLABG001 Return ;;
    multiplex) measure "FAST multiplexing (VLABH001 topic 3)" VLABH001 Down Down Return ;;
    *) echo "unknown case $c" >&2; false ;;
    esac || status=1
done
exit $status
