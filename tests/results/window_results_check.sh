#!/bin/bash
# A self-test answered in a real window (under Xvfb, keys from xdotool):
# its lines in RESULTS.CSV of the directory the window program runs in, and
# the main menu's RESULTS screen, started from the lesson with "m", showing
# them.
#
#   window_results_check.sh COURSE_DIR WINDOW_SHOT
#
# Every wait has a time limit; leftover programs are killed.
set -u
# shellcheck source=../window/window_lib.sh
. "$(dirname "$0")/../window/window_lib.sh"
start_in_xvfb 150 "" "$@"

course=$(realpath "$1") window_shot=$(realpath "$2")

fail() {
    echo "FAIL: $*"
    [ -s "$work/err" ] && echo "program's stderr:" && cat "$work/err"
    [ -f "$work/run/RESULTS.CSV" ] && echo "RESULTS.CSV:" && cat "$work/run/RESULTS.CSV"
    exit 1
}
make_run_directory
echo 1 >"$work/run/VLABPATH.TXT"  # resistor values and colour bands

# Waits (at most $2 s) until window $window shows the text $1.
wait_for_text() {
    for _ in $(seq $(($2 * 2))); do
        timeout 20 import -window "$window" "$work/shot.png" 2>/dev/null &&
            "$window_shot" text "$work/shot.png" | grep -qF "$1" && return 0
        sleep 0.5
    done
    echo "the window reads:" && "$window_shot" text "$work/shot.png"
    fail "the window does not show: $1"
}

keys() { timeout 20 xdotool key --window "$window" --delay 50 "$@" 2>/dev/null; }

(cd "$work/run" && exec "$course/VLABA001" 2>"$work/err") &
pid=$!
window=$(find_window VLABA001 20)
[ -n "$window" ] || fail "no window VLABA001 appeared within 20 s"
sleep 0.5
keys s
wait_for_text "WHAT RESISTOR VALUE IS SHOWN?" 10
keys 5 Return
wait_for_text "TRY AGAIN" 10
keys Return  # Enter alone: the answer shown
wait_for_text "ANSWER =" 10

lines=$(tail -n +2 "$work/run/RESULTS.CSV" | sed 's/^[0-9-]*,[0-9:]*,//' | tr -d '\r')
expected="VLABA001,1,RESISTOR VALUES & COLOUR BANDS,value from bands,5,0,0
VLABA001,1,RESISTOR VALUES & COLOUR BANDS,value from bands,,0,1"
[ "$lines" = "$expected" ] || fail "RESULTS.CSV holds, the date and time aside:
$lines"
head -1 "$work/run/RESULTS.CSV" | grep -q '^date,time,program,topic_line,topic,question,answer,right,shown' ||
    fail "RESULTS.CSV has no heading"

# "N" ends the series, "m" starts the main menu in the lesson's place.
keys n
sleep 0.5
keys m
window=$(find_window VLABMENU 10)
[ -n "$window" ] || fail "\"m\" did not bring up VLABMENU within 10 s"
sleep 0.5
keys r
wait_for_text "VLABA001 RESISTOR VALUES & COLOUR BANDS           1     0     1  $(date +%Y-%m-%d)" 10
keys Escape
wait_for_text "R RESULTS   Q OR ESC ENDS THE COURSE" 10
keys q
wait_for_end 10
status=$?
pid=
[ $status -eq 0 ] || fail "the main menu ended with status $status"
[ -s "$work/err" ] && fail "the programs wrote to stderr"
echo "a self-test answered in the window: its two lines kept and shown on the RESULTS screen"
exit 0
