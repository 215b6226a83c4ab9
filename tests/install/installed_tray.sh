#!/bin/sh
# The installed tray program on the test X server: its icon is embedded in the tray, and at
# the end its settings land in the user's configuration folder, not beside the executable.
#
#   installed_tray.sh <installed almanix> <home>
set -eu
almanix=$1
home=$2
pid=""
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../x11/tray-probe.sh"

mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$almanix" > "$home/almanix.log" 2>&1 &
pid=$!
wait_for 100 embedded_icon "$pid" || fail "no tray icon embedded within 10 s"
kill -TERM "$pid"
wait_for 50 ended "$pid" || fail "SIGTERM did not end the program"
status=0
wait "$pid" || status=$?
pid=""
[ $status -eq 0 ] || fail "the program ended with $status"
[ -f "$home/.config/almanix/almanix.ini" ] || fail "no settings under $home/.config/almanix"
[ ! -e "$(dirname "$almanix")/almanix.ini" ] || fail "settings written beside the installed program"
grep -q '^ville=Paris' "$home/.config/almanix/almanix.ini" || fail "settings file content"
echo "installed tray program OK"
