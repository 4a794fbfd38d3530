#!/usr/bin/env bash
# Records what the game itself plays, through OpenAL Soft's wave writer with its limiter off: the hub, then a battle
# on Cuba with shots on both sides, and has levels.py check the two recordings. Exits 77, which the test runner
# counts as skipped, when there is no virtual display server.
#
#     mix.sh GAME
set -u
readonly game=$1 here=$(dirname "$0")
readonly seconds=240  # for each run, with software drawing
command -v Xvfb >/dev/null || { echo "Xvfb is not installed, so there is no window to test"; exit 77; }

work=$(mktemp -d)
xvfb=0 client=0
cleanup() {
    [ "$client" != 0 ] && kill "$client" 2>/dev/null
    [ "$xvfb" != 0 ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }

# record NAME SCENARIO [OPTION...]: plays the scenario and keeps what was heard in NAME.wav.
record() {
    local name=$1 scenario=$2
    shift 2
    : >"$work/$name.log"
    printf '[general]\noutput-limiter = false\nchannels = stereo\n[wave]\nfile = %s\n' "$work/$name.wav" >"$work/$name.conf"
    DISPLAY=":$(head -n 1 "$work/display")" ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/$name.conf" \
        FRESH_PROFILES_SKIP_ONBOARDING=true "$game" --save-dir "$work/save" --window 1280x720 --log info \
        --scenario "$scenario" "$@" 2>"$work/$name.log" >/dev/null &
    client=$!
    local start=$SECONDS
    until grep -q "finished scenario" "$work/$name.log"; do
        if ! kill -0 "$client" 2>/dev/null || [ $((SECONDS - start)) -ge "$seconds" ]; then
            tail -n 40 "$work/$name.log"
            echo "The $name did not play to the end of its scenario"
            exit 1
        fi
        sleep 1
    done
    kill -TERM "$client"
    wait "$client"
    client=0
}

record lobby "$here/lobby.scenario"
record battle "$here/battle.scenario" --scene maps/cuba
/usr/bin/python3 -B "$here/levels.py" "$work/lobby.wav" "$work/battle.wav"
