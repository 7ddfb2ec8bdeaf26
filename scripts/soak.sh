#!/usr/bin/env bash
# Soak runs: seeded random keys through every topic of every program under
# AddressSanitizer and UndefinedBehaviorSanitizer (the sanitize preset's
# vlab-run, with --keys-file), a million keys a topic by default.
#
#   scripts/soak.sh [--keys N] [--seed S] [--program NAME] [--list]
#
# The topics are the course map's (vlab-run --list-topics --with-keys: each
# topic's line, the keys into it and the keys that leave it); --program
# soaks that program's topics only; --list prints the topics it would soak,
# one a line, and exits. VLAB_RUN names another vlab-run to take them from
# and run (default: the sanitize build's, built when missing).
# For each topic it writes a key file (build-sanitize/soak/) of its keys in,
# then N keys drawn from every key the course knows (digits, letters, named
# keys, typed text, short waits) without the keys that leave the topic,
# runs it and prints the keys per second. A
# fault: a sanitizer report, a crash, an exit status other than 0, a run
# that leaves the topic before its keys are used up ("started NAME"), or
# one that does not end within its time. Runs up to SOAK_JOBS topics at once (default: the processors, at most 6). Exit
# status 1 when any topic had a fault.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/soak.sh [--keys N] [--seed S] [--program NAME] [--list]"
keys=1000000
seed=1
only=""
list=0
while (($#)); do
  case $1 in
    --keys) keys=${2:-}; shift 2 || true ;;
    --seed) seed=${2:-}; shift 2 || true ;;
    --program) only=${2:-}; shift 2 || true ;;
    --list) list=1; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done
[[ $keys =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]] || { echo "$usage" >&2; exit 2; }

build=build-sanitize
run=${VLAB_RUN:-$build/course/vlab-run}
if [[ ! -x $run && -z ${VLAB_RUN:-} ]]; then
  scripts/install-deps.sh --dev
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$(nproc)" >/dev/null
fi
[[ -x $run ]] || { echo "scripts/soak.sh: no vlab-run at $run" >&2; exit 2; }
out=$build/soak
cores=$(nproc)
jobs=${SOAK_JOBS:-$((cores < 6 ? cores : 6))}
# Generous: a hang, not a slow machine, should run out of it.
time_limit=$((300 + keys / 100))

# Every key the course knows; a topic drops the ones that leave it.
letters="A B C D E F G H I J K L M N O P Q R S T U V W X Y Z a b c d e f g h i j k l m n o p q r s t u v w x y z"
digits="0 1 2 3 4 5 6 7 8 9"
signs="+ - * / + - * / . , ? # & ="
named="Up Down Left Right Home End PgUp PgDn Del Ins Enter Esc Backspace Tab Space F1"
typed="type:4.7k type:1010 type:FF type:255 type:-12.5 type:12345678901234567890 type:µ type:é"
waits="wait:0.2 wait:1"
all_keys="$letters $digits $signs $named $typed $waits"

# The course map: program | topic line | title | name | keys into the
# topic | keys that leave it, one topic a line (the map's tabs become unit
# separators, which bash's read does not merge, so empty fields stay). A
# topic without a topic line runs with "0", in a fresh directory all the
# same. The op-amp topics, the slowest by far, come first, so that parallel
# runs end close together.
slow_first="VLABG001"
mapfile -t map < <("$run" --list-topics --with-keys | tr '\t' '\037')
((${#map[@]})) || { echo "scripts/soak.sh: $run --list-topics --with-keys listed no topic" >&2; exit 1; }
topics=()
for entry in "${map[@]}"; do [[ " $slow_first " == *" ${entry%%$'\037'*} "* ]] && topics+=("$entry"); done
for entry in "${map[@]}"; do [[ " $slow_first " == *" ${entry%%$'\037'*} "* ]] || topics+=("$entry"); done

# The topic's key file: its way in, then `keys` seeded random keys, one a line.
write_keys() {
  local file=$1 prefix=$2 leave=$3 topic_seed=$4
  {
    for token in $prefix; do echo "$token"; done
    awk -v seed="$topic_seed" -v n="$keys" -v all="$all_keys" -v leave="$leave" 'BEGIN {
      split(leave, l, " "); for (i in l) out[l[i]] = 1
      m = 0; c = split(all, a, " ")
      for (i = 1; i <= c; i++) if (!(a[i] in out)) pick[++m] = a[i]
      srand(seed)
      for (k = 0; k < n; k++) print pick[int(rand() * m) + 1]
    }'
  } >"$file"
}

# One topic: writes its keys, runs them, leaves a result line in NAME.result.
soak_topic() {
  local index=$1 program line title topic prefix leave
  IFS=$'\037' read -r program line title topic prefix leave <<<"${topics[$index]}"
  [[ $line == - ]] && line=0
  local name
  name=$(printf '%02d-%s-%s' "$index" "$program" "$topic")
  local file=$out/$name.keys log=$out/$name.log result=$out/$name.result
  local label="$program $title"
  write_keys "$file" "$prefix" "$leave" "$((seed * 1000 + index))"
  local start end status=0 printed
  start=$(date +%s.%N)
  printed=$(timeout "$time_limit" "$run" "$program" --topic-line "$line" --seed "$seed" --keys-file "$file" 2>"$log") ||
    status=$?
  end=$(date +%s.%N)
  local rate
  rate=$(awk -v n="$keys" -v a="$start" -v b="$end" 'BEGIN { t = b - a; printf "%d", (t > 0 ? n / t : n) }')
  local fault=""
  if ((status == 124)); then fault="no end within $time_limit s (a hang)"
  elif ((status != 0)); then fault="exit status $status: $(grep -m1 -E 'ERROR|runtime error|vlab-run' "$log" || true)"
  elif [[ -n $printed ]]; then fault="left the topic early: $printed"
  elif grep -q -E 'ERROR: (Address|UndefinedBehavior)Sanitizer|runtime error' "$log"; then fault="$(grep -m1 -E 'ERROR|runtime error' "$log")"
  fi
  if [[ -n $fault ]]; then
    echo "fault|$label|$fault (keys: $file, log: $log)" >"$result"
  else
    echo "ok|$label|$rate"
    rm -f "$file"
  fi >"$result"
}

if ((list)); then
  for entry in "${topics[@]}"; do
    IFS=$'\037' read -r program line title _ <<<"$entry"
    [[ -z $only || $program == "$only" ]] && echo "$program  $line  $title"
  done
  exit 0
fi

mkdir -p "$out"
echo "Soak: $keys keys through each topic${only:+ of $only} under the sanitizers (seed $seed), $jobs at a time"
rm -f "$out"/*.result
started=$(date +%s)
for index in "${!topics[@]}"; do
  [[ -z $only || ${topics[$index]%%$'\037'*} == "$only" ]] || continue
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  soak_topic "$index" &
done
wait

faults=0 skipped=0 passed=0
for result in "$out"/*.result; do
  IFS='|' read -r kind label detail <"$result"
  case $kind in
    ok) printf '%-50s %9d keys, %7d keys/s\n' "$label" "$keys" "$detail"; passed=$((passed + 1)) ;;
    skip) printf '%-50s skipped: %s\n' "$label" "$detail"; skipped=$((skipped + 1)) ;;
    *) printf '%-50s FAULT: %s\n' "$label" "$detail"; faults=$((faults + 1)) ;;
  esac
done
echo "$passed passed, $faults failed, $skipped skipped ($((passed * keys)) keys in $(($(date +%s) - started)) s)"
((faults == 0))
