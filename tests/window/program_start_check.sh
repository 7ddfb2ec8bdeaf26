#!/bin/bash
# How window programs start one another, on SDL's dummy video driver:
#   program_start_check.sh PROBE
# PROBE is window_probe; copies of it run as STARTER and TARGET.
set -u
probe=$1
export SDL_VIDEODRIVER=dummy

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bin=$work/course
here=$work/elsewhere
mkdir -p "$bin" "$here"
cp "$probe" "$bin/STARTER"
cp "$probe" "$bin/TARGET"
ln -s "$bin/STARTER" "$here/link-to-starter"
cd "$here"

# Runs the program in the background until its stderr shows TEXT (30 s at
# most), then asks it to close as a window manager would (SIGTERM reaches
# SDL as a quit) and returns its exit status. The output files are emptied
# before it starts: the redirections of a background command happen in the
# child, so the loop below could otherwise find the last case's message
# still in them and send SIGTERM before the program has begun.
run_until_message() {
    local text=$1
    shift
    : >"$work/out"
    : >"$work/err"
    "$@" >"$work/out" 2>"$work/err" &
    local pid=$!
    pids+=("$pid")
    for _ in $(seq 300); do
        grep -qF "$text" "$work/err" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
}

echo "-- starts the program from its own directory, keeping the current directory"
timeout 60 env PATH=/nonexistent "$here/link-to-starter" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "status $status, expected 0 ($(cat "$work/err"))"
grep -qx "TARGET INSTALLED: YES" "$work/out" || fail "TARGET not seen as installed: $(cat "$work/out")"
grep -qx "TARGET RUNS IN $here" "$work/out" || fail "TARGET did not run in $here: $(cat "$work/out")"

echo "-- a missing program"
rm "$bin/TARGET"
run_until_message "CANNOT START TARGET" "$bin/STARTER"
status=$?
[ $status -eq 1 ] || fail "status $status, expected 1"
grep -qx "TARGET INSTALLED: NO" "$work/out" || fail "TARGET seen as installed: $(cat "$work/out")"
grep -qx "CANNOT START TARGET: NO SUCH PROGRAM IN $bin" "$work/err" || fail "stderr: $(cat "$work/err")"

echo "-- a program that is not executable"
cp "$probe" "$bin/TARGET"
chmod a-x "$bin/TARGET"
run_until_message "CANNOT START TARGET" "$bin/STARTER"
status=$?
[ $status -eq 1 ] || fail "status $status, expected 1"
grep -qx "CANNOT START TARGET: NO SUCH PROGRAM IN $bin" "$work/err" || fail "stderr: $(cat "$work/err")"

echo "-- a program the system cannot run"
echo "no program" >"$bin/TARGET"
chmod a+x "$bin/TARGET"
run_until_message "CANNOT START TARGET" "$bin/STARTER"
status=$?
[ $status -eq 1 ] || fail "status $status, expected 1"
grep -qx "CANNOT START TARGET FROM $bin: EXEC FORMAT ERROR" "$work/err" || fail "stderr: $(cat "$work/err")"
grep -q "TARGET RUNS" "$work/out" && fail "TARGET ran"

# No display to open a window on: status 1 and one line on stderr that
# names what is missing (SDL's offscreen and dummy drivers, which show
# nothing, count only when SDL_VIDEODRIVER asks for them, as above).
no_display() {
    local expected=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER "$@" timeout 20 "$bin/STARTER" \
        >"$work/out" 2>"$work/err"
    status=$?
    [ $status -eq 1 ] || fail "status $status, expected 1"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on stderr: $(cat "$work/err")"
    grep -q "^cannot open a window: $expected" "$work/err" || fail "stderr: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "the program ran without a window: $(cat "$work/out")"
}
echo "-- no display to open a window on"
no_display "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"
echo "-- a display that cannot be reached"
no_display "no display can be reached at DISPLAY=:4711 " DISPLAY=:4711
echo "-- no display for the driver SDL_VIDEODRIVER names"
no_display "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (x11 not available)" SDL_VIDEODRIVER=x11

echo "-- --help prints the usage line; other arguments are refused"
timeout 20 "$bin/STARTER" --help >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || fail "--help: status $status, expected 0"
[ "$(cat "$work/out")" = "usage: STARTER (no options; it runs in a window and reads the course's files from the current directory)" ] ||
    fail "--help printed: $(cat "$work/out" "$work/err")"
timeout 20 "$bin/STARTER" --size 3 >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] || fail "--size: status $status, expected 2"
grep -qx "STARTER: unknown argument: --size" "$work/err" || fail "stderr: $(cat "$work/err")"
grep -q "TARGET" "$work/out" && fail "the program ran: $(cat "$work/out")"

[ $failures -eq 0 ] && echo "all passed"
[ $failures -eq 0 ]
