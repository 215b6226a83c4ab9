#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The reminders on a real notification server (run inside tests/x11/with-x-session.sh): dunst
# on a private session bus. A name of today's in prenoms, due at 00:00: the tray program sends
# its notification at start, in French; the notification's default action opens the day sheet;
# a restart gives it no second time; with no notification server (dunst stopped, nothing the bus
# could start in its place) and the keys forgotten, it comes as the tray icon's message.
#
#   reminders_x11_test.sh <almanix> <namedays.tsv>
set -eu
almanix=$1
namedays=$2

for tool in xdotool xwininfo dunst dunstctl dbus-daemon dbus-monitor; do
  command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (scripts/install-deps.sh)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/almanix-reminders.XXXXXX")
pid=""
bus_pid=""
dunst_pid=""
monitor_pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null || true
  [ -n "$dunst_pid" ] && kill "$dunst_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do echo "--- $log" >&2; cat "$log" >&2; done
  exit 1
}

. "$(dirname "$0")/../x11/tray-probe.sh"

# An installed copy (bin/ beside share/almanix/): its files go to the temporary home's
# configuration and state folders.
mkdir -p "$work/bin" "$work/share/almanix" "$work/home" "$work/config/almanix" "$work/state" \
  "$work/run"
chmod 700 "$work/run"
cp "$almanix" "$work/bin/almanix"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" \
  XDG_RUNTIME_DIR="$work/run"
# Qt's tray icon takes the XEmbed way on a bus without a StatusNotifierWatcher.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION

# A private session bus that starts nothing by itself: once dunst is stopped, the name
# org.freedesktop.Notifications has no owner and none can be activated.
cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work/run</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --print-address=3 3>"$work/bus.address" \
  >"$work/bus.log" 2>&1 &
bus_pid=$!
wait_for 100 test -s "$work/bus.address" || fail "the private bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS

# dunst keeps its notifications until they are acted on.
cat >"$work/dunstrc" <<CONF
[global]
    follow = none
[urgency_low]
    timeout = 0
[urgency_normal]
    timeout = 0
[urgency_critical]
    timeout = 0
CONF
start_dunst() {
  dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
  dunst_pid=$!
  wait_for 100 dunstctl is-paused || fail "dunst did not take the notification server's name"
}
start_dunst

dbus-monitor "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  >"$work/monitor.log" 2>&1 &
monitor_pid=$!
wait_for 50 grep -q 'NameAcquired\|signal' "$work/monitor.log" || true

# A name of today's (the first one written in plain letters), wished from 00:00.
today=$(date +%d/%m)
name=$(awk -F '\t' -v d="$today" '$1 == d { print $2 }' "$namedays" | tr ' ' '\n' |
  grep -m1 -E '^[A-Za-z]+$') || fail "no plain name among today's ($today) in $namedays"
# And a name the calendar does not have, said once at start.
printf '[prefs]\r\nrappel_heure=00:00\r\nprenoms=%s,Lucy\r\nrappel_ferie=0\r\n' "$name" \
  >"$work/config/almanix/almanix.ini"
summary="Bonne fête à $name !"
echo "today's name: $name"

notifies() { grep -c 'member=Notify' "$work/monitor.log" || true; }
start_tray() {
  "$work/bin/almanix" >"$work/$1.log" 2>&1 &
  pid=$!
  wait_for 150 embedded_icon "$pid" || fail "no tray icon embedded within 15 s ($1)"
}
stop_tray() {
  kill -TERM "$pid"
  wait_for 100 ended "$pid" || fail "SIGTERM did not end the program within 10 s"
  wait "$pid" || true
  pid=""
}

# The first start: the notification, in French, with its default action.
start_tray first
wait_for 150 sh -c "grep -q 'member=Notify' '$work/monitor.log'" || fail "no Notify call within 15 s"
wait_for 50 sh -c "grep -A 30 'member=Notify' '$work/monitor.log' | grep -q 'int32 -1'" || true
call=$(grep -A 30 'member=Notify' "$work/monitor.log")
for expected in 'string "Almanix"' 'string "almanix"' "string \"$summary\"" \
'string "default"' \
  "string \"Ouvrir l'éphéméride\"" 'string "desktop-entry"' 'int32 -1'; do
  echo "$call" | grep -qF "$expected" || fail "the Notify call lacks $expected"
done
body=$(echo "$call" | grep -A1 -F "string \"$summary\"" | tail -n1)
echo "$body" | grep -qE 'string "[A-Z][a-zéû]+ [0-9]{1,2} [a-zéû]+"' ||
  fail "the body is not the day in French: $body"
echo "notification: $summary /$(echo "$body" | sed 's/^ *string//')"
unknown=$(grep -c 'Almanix : prénom inconnu du calendrier des fêtes : « Lucy »$' "$work/first.log") || true
[ "$unknown" -eq 1 ] || fail "the unknown name was said $unknown times on stderr, not once"
grep -q 'prenoms=.*,Lucy' "$work/config/almanix/almanix.ini" || fail "the unknown name left the file"
[ -s "$work/state/almanix/rappels" ] || fail "no state file in \$XDG_STATE_HOME/almanix"
grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2} fete$' "$work/state/almanix/rappels" ||
  fail "the state file lacks today's key: $(cat "$work/state/almanix/rappels")"

# Its default action: the day sheet opens.
sheet_shown() { xdotool search --all --onlyvisible --pid "$pid" --name '^Ephéméride' | grep -q .; }
sheet_shown && fail "the day sheet was open before the notification's action"
wait_for 50 sh -c '[ "$(dunstctl count displayed)" -ge 1 ]' || fail "dunst shows no notification"
dunstctl action 0
wait_for 100 sheet_shown || fail "the notification's default action did not open the day sheet"
echo "the default action opened the day sheet"
stop_tray

# A restart on the same state: no second notification.
before=$(notifies)
start_tray second
# The reminders are planned before the icon is made; a call would be on the bus by now.
wait_for 20 sh -c "[ \$(grep -c 'member=Notify' '$work/monitor.log') -gt $before ]" &&
  fail "the reminder was given a second time"
echo "no second notification after a restart"
stop_tray

# No notification server, and the state forgotten: the tray icon's message.
kill "$dunst_pid"
wait "$dunst_pid" 2>/dev/null || true
dunst_pid=""
wait_for 50 sh -c '! dunstctl is-paused' || fail "dunst still answers"
rm -f "$work/state/almanix/rappels"
start_tray third
icon=$(embedded_icon "$pid")
balloon() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    [ "$w" = "$icon" ] && continue
    xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}
wait_for 100 balloon || fail "no message of the tray icon without a notification server"
grep -q 'Bonne fête' "$work/third.log" && fail "the reminder went to stderr though the tray was there"
[ -s "$work/state/almanix/rappels" ] || fail "the reminder given by the tray icon was not kept"
echo "the tray icon's message stood in for the notification"
stop_tray
echo "PASS"
