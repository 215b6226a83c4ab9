#!/bin/sh
# Times a year of day sheets as JSON (almanix-sheet --days 366 --json): best of five runs.
set -eu
build=${1:-build}
program="$build/sheet/almanix-sheet"
[ -x "$program" ] || { echo "almanix-sheet is not built"; exit 1; }
best=""
for run in 1 2 3 4 5; do
  start=$(date +%s%N)
  "$program" --date 2024-01-01 --lat 48.833333 --lon 2.333333 --days 366 --json > /dev/null
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
echo "almanix-sheet --days 366 --json: best of 5 = ${best} ms (goal: under 1000 ms)"
