#!/usr/bin/env bash
# Starts the game in a real window on a virtual display, plays a scenario into a battle, and closes the window as a
# desktop would. Exits 77, which the test runner counts as skipped, when there is no virtual display server.
#
#     run.sh GAME SCENARIO
set -u
readonly game=$1 scenario=$2
readonly seconds=240  # for the boot, the lobby, the loading and the scenario, with software drawing
source "$(dirname "$0")/display.sh"
fail() {
    echo "$1"
    tail -n 40 "$work/game.log"
    exit 1
}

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
# Every bundle is installed with the game, so each download of a view's bundles warns that there is nothing to fetch.
if grep -E "^(warning|error):" "$work/game.log" | grep -v "DownloadBundles: no bundles for download"; then
    fail "The game logged warnings or errors"
fi
echo "Played into a battle in a real window"
