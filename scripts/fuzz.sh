#!/usr/bin/env bash
# Coverage-guided fuzzing of every outside input (tests/fuzz): builds the
# libFuzzer targets with clang (the fuzz preset, into build-fuzz/) and runs
# each one from its seed corpus in tests/fuzz/corpus/.
#
#   scripts/fuzz.sh [SECONDS]   every target for SECONDS each (default 180)
#   scripts/fuzz.sh --runs N    every target for N executions (the test command)
#
# Prints each target's executions and, for a crash, the fault and its
# reproducer (kept in build-fuzz/fuzz-crashes/). Inputs the timed runs find
# go to build-fuzz/fuzz-corpus/ (not the repository) and seed the next
# timed run; --runs starts from the seeds alone. Copy an input into
# tests/fuzz/corpus/ when it should stay a seed. Runs up to FUZZ_JOBS
# targets at once (default: the processors, at most 6). Exit status 1 when
# any target found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=180)
what="180 s each"
found=fuzz-corpus
if [[ "${1:-}" == "--runs" ]]; then
  [[ "${2:-}" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS] | --runs N" >&2; exit 2; }
  limit=(-runs="$2")
  what="$2 executions each"
  # From the seeds alone, so that the run takes the same time on every machine.
  found=fuzz-corpus-runs
  rm -rf "build-fuzz/$found"
elif [[ -n "${1:-}" ]]; then
  [[ "$1" =~ ^[0-9]+$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS] | --runs N" >&2; exit 2; }
  limit=(-max_total_time="$1")
  what="$1 s each"
fi

scripts/install-deps.sh --fuzz
cores=$(nproc)
jobs=${FUZZ_JOBS:-$((cores < 6 ? cores : 6))}
build=build-fuzz
mkdir -p "$build"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j "$jobs"; } >"$build/fuzz-build.log" 2>&1; then
  tail -40 "$build/fuzz-build.log" >&2
  echo "scripts/fuzz.sh: the fuzz build failed (all of it in $build/fuzz-build.log)" >&2
  exit 1
fi

seeds=tests/fuzz/corpus
mkdir -p "$build/$found" "$build/fuzz-crashes" "$build/fuzz-logs"

# One target: its log in fuzz-logs/, its new inputs in fuzz-corpus/.
run_target() {
  local name=$1 extra=()
  # A key stream is at most 512 keys: longer streams add waits, not paths.
  [[ $name == keys_* ]] && extra=(-max_len=512)
  mkdir -p "$build/$found/$name"
  "$build/fuzz/fuzz_$name" "${limit[@]}" "${extra[@]}" -timeout=20 -rss_limit_mb=3072 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$name-" \
    "$build/$found/$name" "$seeds/$name" >"$build/fuzz-logs/$name.log" 2>&1
}

# What a target's log says: executions, speed and any fault.
report_target() {
  local name=$1 status=$2 log="$build/fuzz-logs/$1.log" runs seconds
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  seconds=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if [[ $status -eq 0 ]]; then
    printf '%-16s %10s executions%s, no fault\n' "$name" "${runs:-?}" "${seconds:+ in $seconds s}"
    return 0
  fi
  local reproducer
  reproducer=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
  printf '%-16s FAULT after %s executions\n' "$name" "${runs:-?}"
  grep -E '^FUZZ FAULT|^SUMMARY|ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error' "$log" |
    head -5 | sed 's/^/    /'
  if [[ -n $reproducer ]]; then
    echo "    reproducer: $reproducer"
    echo "    again:      $build/fuzz/fuzz_$name $reproducer"
  else
    echo "    see $log"
  fi
  return 1
}

targets=()
for seed_dir in "$seeds"/*/; do targets+=("$(basename "$seed_dir")"); done
for name in "${targets[@]}"; do
  [[ -x $build/fuzz/fuzz_$name ]] || { echo "no fuzz target for $seeds/$name" >&2; exit 1; }
done

echo "Fuzzing ${#targets[@]} targets, $what, $jobs at a time"
declare -A pids
for name in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run_target "$name" &
  pids[$name]=$!
done

faults=0
for name in "${targets[@]}"; do
  status=0
  wait "${pids[$name]}" || status=$?
  report_target "$name" "$status" || faults=$((faults + 1))
done
echo "${#targets[@]} targets fuzzed, $faults with a fault"
((faults == 0))
