#!/bin/bash
# Processor use of a window program that sits waiting for a key: runs it
# under Xvfb for 5 s with no input and prints its CPU time in percent of
# one core (utime + stime from /proc/PID/stat).
#
#   bench/window_idle_cpu.sh [COURSE_DIR] [PROGRAM] [TOPIC_LINE]
#
# COURSE_DIR defaults to build/course (the programs and data files),
# PROGRAM to VLABB001, TOPIC_LINE (the hand-over file's first line) to 0.
# Needs xvfb-run and xdotool.
set -u
# shellcheck source=../tests/window/window_lib.sh
. "$(dirname "$0")/../tests/window/window_lib.sh"
start_in_xvfb 60 "" "$@"

course=$(realpath "${1:-build/course}")
name=${2:-VLABB001}
topic=${3:-0}
seconds=5
[ -x "$course/$name" ] || { echo "no program $course/$name" >&2; exit 2; }

make_run_directory
echo "$topic" >"$work/run/VLABPATH.TXT"
(cd "$work/run" && exec "$course/$name" 2>/dev/null) &
pid=$!
if [ -z "$(find_window "$name" 20)" ]; then
    echo "no window $name appeared" >&2
    exit 1
fi
sleep 1  # past start-up

# utime + stime of the process, in clock ticks
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }

start_ticks=$(cpu_ticks)
start_time=$(date +%s.%N)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_time=$(date +%s.%N)
kill -0 "$pid" 2>/dev/null || { echo "$name ended during the measurement" >&2; exit 1; }

awk -v t0="$start_ticks" -v t1="$end_ticks" -v s0="$start_time" -v s1="$end_time" -v hz="$(getconf CLK_TCK)" \
    -v name="$name" 'BEGIN { printf "%s idle: %.2f %% of one core over %.1f s\n", name, (t1 - t0) / hz / (s1 - s0) * 100, s1 - s0 }'
