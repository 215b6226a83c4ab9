#!/bin/sh
# Starts the tray program in a graphical session, else prints today's day sheet.
set -eu
build=${1:-build}
if { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } && [ -x "$build/app/almanix" ]; then
  exec "$build/app/almanix"
fi
if [ -x "$build/app/almanix" ]; then
  echo "Pas de session graphique (DISPLAY et WAYLAND_DISPLAY vides) : voici la fiche du jour."
fi
if [ -x "$build/sheet/almanix-sheet" ]; then
  exec "$build/sheet/almanix-sheet"
fi
exec "$build/bench/almanix-today"
