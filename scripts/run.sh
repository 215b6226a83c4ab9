#!/bin/sh
# Starts the tray program in a graphical session; without one, says so and prints today's day
# sheet instead.
set -eu
build=${1:-build}
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  if [ -x "$build/app/almanix" ]; then
    exec "$build/app/almanix"
  fi
  echo "Le programme $build/app/almanix n'est pas construit : voici la fiche du jour."
else
  echo "Pas de session graphique (DISPLAY et WAYLAND_DISPLAY vides) : voici la fiche du jour."
fi
if [ -x "$build/sheet/almanix-sheet" ]; then
  exec "$build/sheet/almanix-sheet"
fi
exec "$build/bench/almanix-today"
