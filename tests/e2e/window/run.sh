#!/usr/bin/env bash
# Starts the game in a real window on a virtual display, plays a scenario into a battle, and closes the window as a
# desktop would. Exits 77, which the test runner counts as skipped, when there is no virtual display server.
#
#     run.sh GAME SCENARIO
set -u
readonly game=$1 scenario=$2
readonly seconds=240  # for the boot, the lobby, the loading and the scenario, with software drawing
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
fail() {
    echo "$1"
    tail -n 40 "$work/game.log"
    exit 1
}

# The server picks a free display number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }

# The title video of a first start is the boot tests' to watch: here it would only add its seconds.
mkdir "$work/save" && printf 'int\tIsStartVideoWasShow\t1\n' > "$work/save/preferences.txt"
# A new player's first start would be a lesson; this plays the hub's way into a battle.
DISPLAY=":$(head -n 1 "$work/display")" ALSOFT_DRIVERS=null FRESH_PROFILES_SKIP_ONBOARDING=true "$game" --save-dir "$work/save" --window 1280x720 \
    --log info --scenario "$scenario" 2>"$work/game.log" >/dev/null &
client=$!
until grep -q "finished scenario" "$work/game.log"; do
    kill -0 "$client" 2>/dev/null || fail "The game ended before its scenario did"
    [ "$SECONDS" -lt "$seconds" ] || fail "The scenario did not finish within $seconds s"
    sleep 1
done

kill -TERM "$client"  # as closing the window does
wait "$client"
status=$?
client=0
[ "$status" = 0 ] || fail "The game ended with status $status"
grep -q "battle loaded" "$work/game.log" || fail "The battle never loaded"
grep -q "ProcessClick (Battle): click to Battle, result True" "$work/game.log" || fail "BATTLE took no click"
if grep -E "^(warning|error):" "$work/game.log"; then fail "The game logged warnings or errors"; fi
echo "Played into a battle in a real window"
