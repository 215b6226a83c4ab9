#!/bin/sh
# The tray program on an X server whose tray comes late (run inside
# tests/x11/with-x-session.sh --no-wm): started 3 s before the window manager and its tray, it
# embeds its icon once the tray is there, and again after the tray's restart.
#
#   tray_x11_later_test.sh <almanix>
set -eu
almanix=$1

for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (scripts/install-deps.sh)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/almanix-x11-later.XXXXXX")
pid=""
wm=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; cat "$work/almanix.log" >&2; exit 1; }

mkdir -p "$work/bin" "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$almanix" "$work/bin/almanix"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" ALMANIX_NO_TRAY_WAIT_MS=60000
unset XDG_CONFIG_HOME

. "$(dirname "$0")/../x11/tray-probe.sh"
start_tray() { wm=$("$(dirname "$0")/../x11/start-icewm.sh" "$X_SESSION_DIR") || fail "IceWM did not start"; }

"$work/bin/almanix" >"$work/almanix.log" 2>&1 &
pid=$!
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended before the tray came"
start_tray
wait_for 100 embedded_icon "$pid" || fail "no icon embedded within 10 s of the tray's start"
echo "icon embedded after the tray's start: window $(embedded_icon "$pid")"

# The tray restarts (a panel that crashed and came back).
kill "$wm"
wait_for 100 sh -c '! xwininfo -root -tree | grep -q "\"SystemTray\""' || fail "the tray stayed"
start_tray
wait_for 100 embedded_icon "$pid" || fail "no icon embedded again after the tray's restart"
kill -0 "$pid" 2>/dev/null || fail "the program died"
echo "PASS"
