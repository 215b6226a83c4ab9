#!/bin/sh
# The tray program on a real X server (run inside tests/x11/with-x-session.sh):
#   its icon is embedded in the tray; a click opens the menu with its 13 entries and two
#   separators; a second copy exits with 0 within a second and leaves the first alone;
#   SIGTERM ends the first through the normal path, which writes the first exit's almanix.ini.
#
#   tray_x11_test.sh <almanix> <menu_rows> <folder for the screenshot>
set -eu
almanix=$1
menu_rows=$2
shots=$3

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

# The popup menu: a visible window of ours, taller than the tray icon.
menu_window() {
  for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    h=$(xwininfo -id "$w" | awk '/Height:/ {print $2}')
    if [ "${h:-0}" -gt 100 ]; then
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

# A second copy leaves at once, with 0, and the first keeps its icon. "At once" is 1 s, more in
# the sanitizer build (ALMANIX_SECOND_COPY_LIMIT), where the leak check at exit alone takes
# about half a second.
limit=${ALMANIX_SECOND_COPY_LIMIT:-1}
second=0
timeout "$limit" "$work/bin/almanix" >"$work/second.log" 2>&1 || second=$?
[ $second -eq 0 ] || fail "the second copy ended with $second (124: still running after $limit s)"
kill -0 "$pid" 2>/dev/null || fail "the first copy died"
[ "$(embedded_icon "$pid")" = "$icon" ] || fail "the first copy's icon changed"
tray=$(xwininfo -root -tree | awk '/"SystemTray"/ {print $1; exit}')
icons=$(xwininfo -id "$tray" -tree | grep -c '("almanix" "Almanix")') || true
[ "$icons" -eq 1 ] || fail "$icons tray icons of Almanix"
[ ! -e "$work/bin/almanix.ini" ] || fail "almanix.ini written before the end"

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
