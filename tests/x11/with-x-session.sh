#!/bin/sh
# Runs a command inside a throw-away X session: Xvfb on a free display, then IceWM with its
# system tray (an XEmbed tray), and the command with DISPLAY set and DBUS_SESSION_BUS_ADDRESS
# unset (so that Qt embeds its tray icons the XEmbed way). Everything it started is stopped on
# exit; the command's exit code is returned.
#
#   tests/x11/with-x-session.sh [--no-wm] [--screen WxHxD] command [args...]
#
# The command also gets X_SESSION_WM_PID (empty with --no-wm) and X_SESSION_DIR, a scratch
# folder that is removed at the end. tests/x11/start-icewm.sh starts the window manager (also
# for a command that starts it later). Exit code 77 (a skipped test for CTest, with
# SKIP_RETURN_CODE 77) when Xvfb or IceWM is missing; 2 when they fail to start.
set -eu

wm=1
screen=1024x768x24
while [ $# -gt 0 ]; do
  case "$1" in
    --no-wm) wm=0; shift ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--no-wm] [--screen WxHxD] command [args...]" >&2; exit 2; }

for tool in Xvfb xwininfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 77; }
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/x-session.XXXXXX")
xvfb_pid=""
wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && wait "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number on the given descriptor.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ ! -s "$scratch/display" ]; do
  i=$((i + 1))
  if [ $i -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb did not start:" >&2; cat "$scratch/xvfb.log" >&2; exit 2
  fi
  sleep 0.05
done
DISPLAY=:$(head -n1 "$scratch/display")
export DISPLAY
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
export X_SESSION_DIR="$scratch"

if [ $wm -eq 1 ]; then
  wm_pid=$("$(dirname "$0")/start-icewm.sh" "$scratch") || exit $?
fi
export X_SESSION_WM_PID="$wm_pid"

status=0
"$@" || status=$?
exit $status
