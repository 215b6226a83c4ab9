#!/bin/sh
# The tray program on a D-Bus tray (StatusNotifierItem): waybar's tray on a headless sway, run
# inside tests/wayland/with-sway-session.sh, the program on Qt's Wayland platform:
#   - started 3 s before the panel, its icon registers once the panel comes;
#   - the menu the panel reads over com.canonical.dbusmenu has its 13 entries, all enabled, with
#     their access keys; a "clicked" event opens the entry's window;
#   - a left click (Activate) opens the day sheet and no other window;
#   - a launcher whose programs are all missing opens a box;
#   - a second start shows the day sheet and leaves with 0 within a second; with the sheet open
#     behind another window, it brings the sheet to the front;
#   - the icon comes back with the panel; "&Quitter" ends the program;
#   - with no tray at all, the day sheet opens by itself after the wait, with a French line on
#     standard error, and the icon still comes with a panel started later.
#
#   tray_sni_test.sh <almanix>
set -eu
almanix=$1

for tool in waybar gdbus jq swaymsg; do
  command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (scripts/install-deps.sh)"; exit 77; }
done
[ -n "${SWAY_SESSION_DIR:-}" ] || { echo "run me inside tests/wayland/with-sway-session.sh" >&2; exit 2; }

work="$SWAY_SESSION_DIR/tray-sni"
mkdir -p "$work/bin" "$work/nobin"
cp "$almanix" "$work/bin/almanix"
pid=""
panel=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$panel" ] && kill "$panel" 2>/dev/null || true
  [ -n "$panel" ] && wait "$panel" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    echo "--- $log" >&2
    tail -n 20 "$log" >&2
  done
  exit 1
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  tries=$1
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

ended() { [ ! -d "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }

# A panel with nothing but the tray.
cat >"$work/waybar.json" <<'JSON'
{ "layer": "top", "position": "top", "height": 26, "modules-right": ["tray"],
  "tray": { "icon-size": 16, "spacing": 4 } }
JSON
echo '* { font-size: 12px; min-height: 0; }' >"$work/waybar.css"

start_panel() {
  waybar -c "$work/waybar.json" -s "$work/waybar.css" >>"$work/waybar.log" 2>&1 &
  panel=$!
}
stop_panel() {
  kill "$panel"
  wait "$panel" 2>/dev/null || true
  panel=""
  wait_for 100 sh -c '! gdbus introspect --session -d org.kde.StatusNotifierWatcher -o / >/dev/null 2>&1' ||
    fail "the panel's watcher stayed on the bus"
}

# Our program: on Wayland, with no launcher program on its PATH, in its own folder (its
# almanix.ini is written beside it); the arguments are more NAME=value settings.
start_almanix() {
  env QT_QPA_PLATFORM=wayland PATH="$work/nobin" "$@" "$work/bin/almanix" >>"$work/almanix.log" 2>&1 &
  pid=$!
}

# The bus name of the item that process $1 registered with the panel's watcher.
item_of() {
  items=$(gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems 2>/dev/null) || return 1
  for name in $(echo "$items" | grep -o "':[0-9.]*" | tr -d "'"); do
    owner=$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
      -m org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null |
      grep -o '[0-9][0-9]*' | tail -n1) || continue
    if [ "$owner" = "$1" ]; then
      echo "$name"
      return 0
    fi
  done
  return 1
}

# The titles of process $1's windows, one a line.
windows_of() {
  swaymsg -t get_tree | jq -r --argjson pid "$1" '.. | objects | select(.pid? == $pid) | .name'
}
has_window() { windows_of "$1" | grep -q "$2"; }

# The menu's lines as the panel reads them: "id label" for an entry, "id -" for a separator,
# "id label !" for a disabled entry.
menu_lines() {
  gdbus call --session -d "$1" -o /MenuBar -m com.canonical.dbusmenu.GetLayout -- 0 -1 '@as []' |
    grep -o "<([0-9]*, {[^}]*}" | while read -r item; do
      id=$(echo "$item" | sed -n 's/^<(\([0-9]*\),.*/\1/p')
      if echo "$item" | grep -q "'type': <'separator'>"; then
        echo "$id -"
        continue
      fi
      label=$(echo "$item" | sed -n "s/.*'label': <'\([^']*\)'>.*/\1/p")
      disabled=""
      echo "$item" | grep -q "'enabled': <false>" && disabled=" !"
      echo "$id $label$disabled"
    done
}
entry_id() { menu_lines "$1" | awk -v l="$2" '{ id = $1; $1 = ""; sub(/^ /, ""); if ($0 == l) print id }'; }
click() {
  gdbus call --session -d "$1" -o /MenuBar -m com.canonical.dbusmenu.Event -- \
    "$(entry_id "$1" "$2")" clicked '<0>' 0 >/dev/null
}

# 1. Started 3 s before the panel: the icon comes with it.
start_almanix ALMANIX_NO_TRAY_WAIT_MS=60000
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended before the panel came"
[ -z "$(windows_of "$pid")" ] || fail "a window opened before the panel came: $(windows_of "$pid")"
start_panel
wait_for 150 item_of "$pid" || fail "no item registered within 15 s of the panel's start"
item=$(item_of "$pid")
echo "item registered: $item"

# 2. The menu: 13 entries with their access keys and two separators, every one enabled (no
# launcher program is installed for it).
gdbus call --session -d "$item" -o /MenuBar -m com.canonical.dbusmenu.AboutToShow 0 >/dev/null
expected='_Horloge|_Calendrier|E_phéméride|C_alculette|_Euro|_Bloc-Notes|_Minimiser fenêtres|Mém_oire|-|_Options|Almanix _Infos|_Aide|-|_Quitter'
labels=$(menu_lines "$item" | cut -d' ' -f2- | paste -sd '|')
[ "$labels" = "$expected" ] || fail "the menu reads '$labels', not '$expected'"

# 3. A left click: the day sheet and nothing else. A menu entry chosen after it opens its window
# later than anything the click could have opened, so two windows then means one for the click.
gdbus call --session -d "$item" -o /StatusNotifierItem -m org.kde.StatusNotifierItem.Activate 0 0 >/dev/null
wait_for 100 has_window "$pid" '^Ephéméride' || fail "no day sheet after Activate"
click "$item" '_Euro'
wait_for 100 has_window "$pid" '^Euro$' || fail "no euro converter after a click on _Euro"
shown=$(windows_of "$pid" | sort | paste -sd '|')
case "$shown" in
  Ephéméride*'|Euro') ;;
  *) fail "windows after Activate and _Euro: '$shown'" ;;
esac

# 4. A launcher with none of its programs installed: a box says so.
click "$item" 'C_alculette'
wait_for 100 has_window "$pid" '^Almanix$' || fail "no box after C_alculette without a calculator"

# 5. A second start: the running copy shows its day sheet; the second leaves with 0 at once.
swaymsg "[pid=$pid title=\"^Ephéméride\"] kill" >/dev/null
wait_for 100 sh -c "! swaymsg -t get_tree | grep -q '\"name\": \"Ephéméride'" || fail "the day sheet did not close"
second=0
QT_QPA_PLATFORM=wayland timeout "${ALMANIX_SECOND_START_LIMIT:-1}" "$work/bin/almanix" >>"$work/second.log" 2>&1 || second=$?
[ $second -eq 0 ] || fail "the second start ended with $second (124: still running after 1 s)"
wait_for 100 has_window "$pid" '^Ephéméride' || fail "no day sheet after a second start"
kill -0 "$pid" 2>/dev/null || fail "the first copy died"

# The day sheet open behind another window: a second start brings it to the front.
swaymsg "[pid=$pid title=\"^Euro\$\"] focus" >/dev/null
wait_for 50 sh -c "swaymsg -t get_tree | jq -e '.. | objects | select(.focused? == true and .name == \"Euro\")'" ||
  fail "could not focus the euro converter"
QT_QPA_PLATFORM=wayland timeout "${ALMANIX_SECOND_START_LIMIT:-1}" "$work/bin/almanix" >>"$work/second.log" 2>&1 || fail "the third start failed"
wait_for 100 sh -c "swaymsg -t get_tree | jq -e '.. | objects | select(.focused? == true and (.name | startswith(\"Ephéméride\")))'" ||
  fail "the day sheet did not come to the front: $(swaymsg -t get_tree | jq -r '.. | objects | select(.focused? == true) | .name')"
[ "$(windows_of "$pid" | grep -c '^Ephéméride')" -eq 1 ] || fail "more than one day sheet"

# 6. The panel restarts: the icon comes back, with its menu.
stop_panel
start_panel
wait_for 150 item_of "$pid" || fail "no item registered again after the panel's restart"
item=$(item_of "$pid")
[ "$(menu_lines "$item" | wc -l)" -eq 14 ] || fail "the menu after the panel's restart: $(menu_lines "$item")"

# 7. "&Quitter" ends the program normally.
click "$item" '_Quitter'
wait_for 100 ended "$pid" || fail "_Quitter did not end the program"
status=0
wait "$pid" || status=$?
pid=""
[ $status -eq 0 ] || fail "the program ended with $status after _Quitter"

# 8. No tray: after the wait the day sheet opens by itself, with a line on standard error; the
# program keeps watching and registers with a panel that comes later.
stop_panel
: >"$work/almanix.log"
start_almanix ALMANIX_NO_TRAY_WAIT_MS=1500
wait_for 150 has_window "$pid" '^Ephéméride' || fail "no day sheet without a tray"
grep -q "aucune zone de notification trouvée" "$work/almanix.log" ||
  fail "no French line on standard error: $(cat "$work/almanix.log")"
start_panel
wait_for 150 item_of "$pid" || fail "no item registered with a panel started after the wait"
kill -TERM "$pid"
wait_for 50 ended "$pid" || fail "SIGTERM did not end the program"
pid=""
echo "PASS"
