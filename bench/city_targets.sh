#!/bin/sh
# Places by name at the speed of the sheet: almanix-sheet --city against the same sheet by
# coordinates (time and peak memory), the first completion in a fresh process, and the memory
# the options dialog's city field costs.
set -eu
build=${1:-build}
sheet="$build/sheet/almanix-sheet"
[ -x "$sheet" ] || { echo "almanix-sheet is not built"; exit 1; }
runs=20
export TZ=Europe/Paris QT_QPA_PLATFORM=offscreen

# Best of $runs runs, in microseconds, of the command given.
best_us() {
  best=""
  i=0
  while [ $i -lt $runs ]; do
    start=$(date +%s%N)
    "$@" > /dev/null
    end=$(date +%s%N)
    us=$(( (end - start) / 1000 ))
    if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    i=$((i + 1))
  done
  echo "$best"
}
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 > /dev/null | tail -1; }
verdict() { if [ "$1" -eq 1 ]; then echo "met"; else echo "MISSED"; fi; }

by_name="$sheet --date 2026-06-21 --city Besancon"
by_position="$sheet --date 2026-06-21 --lat 47.24 --lon 6.02 --city Besançon"
name_us=$(best_us $by_name)
position_us=$(best_us $by_position)
name_kb=$(peak_kb $by_name)
position_kb=$(peak_kb $by_position)
ratio=$(awk "BEGIN { printf \"%.2f\", $name_us / $position_us }")
echo "almanix-sheet --city Besancon: best of $runs = $((name_us / 1000)).$(( (name_us % 1000) / 100 )) ms," \
  "peak $((name_kb / 1024)).$(( (name_kb % 1024) * 10 / 1024 )) MB"
echo "same sheet by coordinates:     best of $runs = $((position_us / 1000)).$(( (position_us % 1000) / 100 )) ms," \
  "peak $((position_kb / 1024)).$(( (position_kb % 1024) * 10 / 1024 )) MB"
echo "  ratio ${ratio}x (goal: at most 1.5x): $(verdict "$(awk "BEGIN { print ($ratio <= 1.5) }")")"
echo "  peak under 16 MB: $(verdict "$(awk "BEGIN { print ($name_kb < 16384) }")")"

first="$build/bench/almanix-first-completion"
if [ -x "$first" ]; then
  best=""
  for run in 1 2 3 4 5; do
    ms=$("$first")
    best=$(awk "BEGIN { b = \"$best\"; print (b == \"\" || $ms < b) ? $ms : b }")
  done
  echo "first completion in a fresh process: best of 5 = ${best} ms" \
    "(goal: under 5 ms): $(verdict "$(awk "BEGIN { print ($best < 5) }")")"
fi

field="$build/bench/almanix-city-field-rss"
if [ -x "$field" ]; then
  set -- $("$field")
  grown=$(( $2 - $1 ))
  echo "options dialog, RSS before the city field $(( $1 / 1024 )) MB, after ${grown} kB more" \
    "(goal: under 2048 kB): $(verdict "$(awk "BEGIN { print ($grown < 2048) }")")"
fi
