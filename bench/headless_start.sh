#!/usr/bin/env bash
# The start-up of a headless run against a bare process: N paired runs of
# `vlab-run VLABB001 --topic-line 0` (start, first screen, end) and of
# /bin/true, alternating which of the two goes first, timed with the
# shell's own clock (no process is started to read it); prints the median
# wall time of each and their ratio. `vlab-run --help` (the process start
# and its linking, no lesson) is timed the same way beside them.
#
#   bench/headless_start.sh [VLAB_RUN] [N]
#
# VLAB_RUN defaults to build/course/vlab-run, N to 300. The aim is a ratio
# of at most 2.
set -euo pipefail

vlab_run=${1:-build/course/vlab-run}
runs=${2:-300}
[[ -x $vlab_run ]] || { echo "headless_start.sh: no program $vlab_run" >&2; exit 2; }
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "headless_start.sh: N must be a whole number above 0" >&2; exit 2; }
bare=/bin/true

# One run of the command, its microseconds appended to the named array.
time_into() {
    local -n times=$1
    shift
    local start=${EPOCHREALTIME/./}
    "$@" >/dev/null 2>&1 || { echo "headless_start.sh: $* failed" >&2; exit 1; }
    times+=($((${EPOCHREALTIME/./} - start)))
}

median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }

lesson=() help=() none=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2 == 0)); then
        time_into none "$bare"
        time_into lesson "$vlab_run" VLABB001 --topic-line 0
        time_into help "$vlab_run" --help
    else
        time_into help "$vlab_run" --help
        time_into lesson "$vlab_run" VLABB001 --topic-line 0
        time_into none "$bare"
    fi
done

bare_us=$(median "${none[@]}")
lesson_us=$(median "${lesson[@]}")
help_us=$(median "${help[@]}")
ratio() { awk -v a="$1" -v b="$bare_us" 'BEGIN { printf "%.2f", a / b }'; }
echo "Headless start, median of $runs paired runs (aim: at most 2x $bare)"
printf '  %-34s %6d us\n' "$bare" "$bare_us"
printf '  %-34s %6d us  %sx\n' "vlab-run VLABB001 --topic-line 0" "$lesson_us" "$(ratio "$lesson_us")"
printf '  %-34s %6d us  %sx\n' "vlab-run --help (no lesson)" "$help_us" "$(ratio "$help_us")"
