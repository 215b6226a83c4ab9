#!/bin/sh
# The tray program on a real X server (run inside tests/x11/with-x-session.sh):
#   its icon is embedded in the tray; a click opens the menu with its 13 entries and two
#   separators; a second copy exits with 0 within a second, and the first keeps its icon and
#   shows its day sheet; "Minimiser fenêtres" minimises the sheet and leaves the icon, and the
#   sheet comes back when asked for again; destroyed by another X client, the sheet opens again
#   from the menu and on a further start; the euro converter's frame opens inside the screen's
#   free area; SIGTERM ends the first through the normal path, which writes the first exit's
#   almanix.ini.
#
#   tray_x11_test.sh <almanix> <menu_rows> <destroy_window> <folder for the screenshot>
set -eu
almanix=$1
menu_rows=$2
destroy_window=$3
shots=$4

for tool in xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "SKIP: missing $tool (scripts/install-deps.sh)"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/almanix-x11.XXXXXX")
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of its own: almanix.ini is written beside the executable (a portable copy), in a
# temporary home and runtime folder.
mkdir -p "$work/bin" "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$almanix" "$work/bin/almanix"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
unset XDG_CONFIG_HOME

. "$(dirname "$0")/../x11/tray-probe.sh"

# The popup menu: a visible window of ours outside the window manager's care (the day sheet and
# the converter are managed), taller than the tray icon.
menu_window() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    info=$(xwininfo -id "$w")
    h=$(echo "$info" | awk '/Height:/ {print $2}')
    if [ "${h:-0}" -gt 100 ] && echo "$info" | grep -q 'Override Redirect State: yes'; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

"$work/bin/almanix" >"$work/first.log" 2>&1 &
pid=$!
wait_for 100 embedded_icon "$pid" || fail "no tray icon embedded within 10 s"
icon=$(embedded_icon "$pid")
echo "icon embedded: window $icon"

# A left click on the icon until the menu shows: a click that lands while the window manager
# is still busy with a window that came or went is not always passed on.
open_menu() {
  for _ in 1 2 3; do
    xdotool mousemove --window "$icon" 12 12 click 1
    wait_for 30 menu_window && return 0
  done
  fail "no menu after a left click on the icon"
}

# A menu entry by its access key, until what it does is seen (KEY CHECK...): on a loaded
# machine the key can come before the menu holds the keyboard, and is then lost.
menu_command() {
  key=$1
  shift
  for _ in 1 2 3; do
    open_menu
    xdotool key "$key"
    wait_for 30 "$@" && return 0
    xdotool key Escape
  done
  return 1
}

# The menu's lines as they are on screen now (E: entry, S: separator), from a picture of it.
menu_lines() {
  import -window root -crop "$geometry" +repage "$work/menu.png" && "$menu_rows" "$work/menu.png"
}
# Succeeds once the menu is drawn whole, without the highlight of an entry under the mouse.
menu_drawn() { [ "$(menu_lines)" = "EEEEEEEESEEESE" ]; }

xdotool mousemove --window "$icon" 12 12 click 1
wait_for 100 menu_window || fail "no menu after a left click on the icon"
menu=$(menu_window)
geometry=$(xwininfo -id "$menu" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%dx%d+%d+%d", w, h, x, y}')
xdotool mousemove 5 5
wait_for 50 menu_drawn ||
  fail "the menu shows $(menu_lines), not 8 entries, a rule, 3 entries, a rule, 1 entry"
import -window root "$shots/tray-menu.png"
echo "menu lines: $(menu_lines) (screenshot: $shots/tray-menu.png)"
xdotool key Escape
wait_for 30 sh -c "! xwininfo -id $menu | grep -q IsViewable" || fail "Escape did not close the menu"

# A second copy leaves at once, with 0; the first keeps its icon and shows its day sheet.
# (ALMANIX_SECOND_START_LIMIT: 3 s in the sanitizer build, where every start is slower.)
limit=${ALMANIX_SECOND_START_LIMIT:-1}
second=0
timeout "$limit" "$work/bin/almanix" >"$work/second.log" 2>&1 || second=$?
[ $second -eq 0 ] || fail "the second copy ended with $second (124: still running after $limit s)"
kill -0 "$pid" 2>/dev/null || fail "the first copy died"
[ "$(embedded_icon "$pid")" = "$icon" ] || fail "the first copy's icon changed"
tray=$(xwininfo -root -tree | awk '/"SystemTray"/ {print $1; exit}')
icons=$(xwininfo -id "$tray" -tree | grep -c '("almanix" "Almanix")') || true
[ "$icons" -eq 1 ] || fail "$icons tray icons of Almanix"
wait_for 100 sh -c "xdotool search --all --onlyvisible --pid $pid --name '^Ephéméride' | grep -q ." ||
  fail "the first copy did not show its day sheet after the second start"
[ ! -e "$work/bin/almanix.ini" ] || fail "almanix.ini written before the end"

# "&Minimiser fenêtres": the day sheet is minimised, the tray icon stays as it is.
sheet=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Ephéméride' | head -n1)
menu_command m sh -c "xprop -id $sheet WM_STATE | grep -q Iconic" ||
  fail "the day sheet was not minimised"
[ "$(embedded_icon "$pid")" = "$icon" ] || fail "the tray icon changed after Minimiser fenêtres"
xwininfo -id "$icon" | grep -q IsViewable || fail "the tray icon was hidden by Minimiser fenêtres"
# Asked for again (by a further start here), the day sheet comes back.
timeout "$limit" "$work/bin/almanix" >>"$work/second.log" 2>&1 || fail "the third start failed"
wait_for 100 sh -c "xprop -id $sheet WM_STATE | grep -q Normal" || fail "the minimised day sheet did not come back"

# Another X client destroys the day sheet's window: the sheet opens again, from the menu and on
# a further start.
sheet_shown() { xdotool search --all --onlyvisible --pid "$pid" --name '^Ephéméride' | head -n1 | grep .; }
"$destroy_window" "$sheet"
wait_for 50 sh -c "! xwininfo -id $sheet" || fail "the day sheet's window was not destroyed"
menu_command p sheet_shown || fail "the day sheet did not open from the menu after its window was destroyed"
sheet=$(sheet_shown)
"$destroy_window" "$sheet"
wait_for 50 sh -c "! xwininfo -id $sheet" || fail "the day sheet's window was not destroyed"
timeout "$limit" "$work/bin/almanix" >>"$work/second.log" 2>&1 || fail "the fourth start failed"
wait_for 100 sheet_shown || fail "the day sheet did not open on a start after its window was destroyed"

# The euro converter's first opening: its frame (border and title bar) lies inside the screen's
# free area, the task bar left out.
converter_window() { xdotool search --all --onlyvisible --pid "$pid" --name '^Euro$' | head -n1 | grep .; }
menu_command e converter_window || fail "the euro converter did not open"
converter=$(converter_window)
# The free area: IceWM's _NET_WORKAREA for the first desktop (x, y, width, height).
workarea=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | tr -d ' ' | cut -d, -f1-4)
[ -n "$workarea" ] || fail "no _NET_WORKAREA on the root window"
# The window manager's frame around a window: its ancestor just below the root.
frame_of() {
  w=$1
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  while parent=$(xwininfo -children -id "$w" | awk '/Parent window id:/ {print $4}') &&
    [ -n "$parent" ] && [ "$parent" != "$root" ]; do
    w=$parent
  done
  echo "$w"
}
frame_geometry() {
  xwininfo -id "$(frame_of "$converter")" | awk '/Absolute upper-left X/ {x=$4}
    /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {printf "%dx%d+%d+%d", w, h, x, y}'
}
frame_inside() {
  xwininfo -id "$(frame_of "$converter")" | awk -v area="$workarea" '
    BEGIN { split(area, a, ",") }
    /Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    END { exit !(x >= a[1] && y >= a[2] && x + w <= a[1] + a[3] && y + h <= a[2] + a[4]) }'
}
# Measured once the window manager has framed it and it has settled, however busy the machine.
wait_settled 600 "$converter" frame_geometry ||
  fail "the euro converter's frame never settled (last $(frame_geometry))"
frame_inside ||
  fail "the euro converter's frame $(frame_geometry) is not inside the free area $workarea"
echo "euro converter frame: $(frame_geometry), free area $workarea"

# SIGTERM: the normal exit path, which writes the file at the first exit.
kill -TERM "$pid"
status=0
wait_for 50 ended "$pid" || fail "SIGTERM did not end the program within 5 s"
wait "$pid" || status=$?
pid=""
[ $status -eq 0 ] || fail "the program ended with $status on SIGTERM"
printf '[prefs]\r\ndevise=Francs (Fr)\r\nvaleur=6.55957\r\nlatitude\260=48\r\nlatitude'"'"'=50\r\nlongitude\260=-2\r\nlongitude'"'"'=20\r\nville=Paris\r\n' >"$work/expected.ini"
cmp "$work/expected.ini" "$work/bin/almanix.ini" || fail "almanix.ini differs from the first exit's file"
echo "PASS"
