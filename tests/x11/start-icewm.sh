#!/bin/sh
# Starts IceWM with its task bar and system tray (an XEmbed tray) on $DISPLAY, with a private
# configuration in <folder>/icewm, and prints its pid once the tray is there. The caller stops
# it. Exit code 77 when IceWM is missing, 2 when it fails to start.
#
#   tests/x11/start-icewm.sh <folder>
set -eu
folder=$1

command -v icewm >/dev/null || { echo "missing icewm (scripts/install-deps.sh)" >&2; exit 77; }
# A private IceWM configuration: the task bar with its tray, nothing else to wait for.
mkdir -p "$folder/icewm"
cat >"$folder/icewm/preferences" <<'PREFS'
ShowTaskBar=1
TaskBarEnableSystemTray=1
TaskBarShowTray=1
TaskBarShowClock=0
TaskBarShowMailboxStatus=0
TaskBarShowCPUStatus=0
TaskBarShowNetStatus=0
TaskBarShowMEMStatus=0
TaskBarShowApm=0
TaskBarShowStartMenu=1
TaskBarShowWindowListMenu=0
ShowSettingsMenu=0
ShowProgramsMenu=0
PREFS
ICEWM_PRIVCFG="$folder/icewm" HOME="$folder" icewm --replace >>"$folder/icewm.log" 2>&1 &
wm_pid=$!
# Ready when IceWM's task bar holds its system tray window.
i=0
while ! xwininfo -root -tree 2>/dev/null | grep -q '"SystemTray"'; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 "$wm_pid" 2>/dev/null; then
    echo "IceWM did not start:" >&2; cat "$folder/icewm.log" >&2; exit 2
  fi
  sleep 0.05
done
echo "$wm_pid"
