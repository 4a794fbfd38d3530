# Sourced by the tests of the real window: a work folder, and a virtual display in it whose number is in
# "$work/display", both gone when the test ends, as is the game's process in "$client". Exits 77, which the test runner
# counts as skipped, when there is no virtual display server.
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

# The server picks a free display number and writes it to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
