#!/usr/bin/env bash
# Records what the game itself plays, through OpenAL Soft's wave writer with its limiter off: the hub, then a battle
# on Cuba with shots on both sides, and has levels.py check the two recordings. Exits 77, which the test runner
# counts as skipped, when there is no virtual display server.
#
#     mix.sh GAME
set -u
readonly game=$1 here=$(dirname "$0")
readonly seconds=240  # for each run, with software drawing
source "$here/display.sh"
# The title video of a first start is silent, and the boot tests' to watch.
mkdir "$work/save" && printf 'int\tIsStartVideoWasShow\t1\n' >"$work/save/preferences.txt"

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
# The player's own shot is the loudest thing in a battle: a recording without one proves nothing about headroom.
grep -Eq "spawn bullet from \([0-9]+:0\)" "$work/battle.log" || { echo "The player fired no shot in the battle"; exit 1; }
/usr/bin/python3 -B "$here/levels.py" "$work/lobby.wav" "$work/battle.wav"
