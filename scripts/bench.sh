#!/bin/sh
# Runs the benchmark binary, then every measuring script of bench/.
set -eu
build=${1:-build}
"$build/bench/almanix-bench" --benchmark_counters_tabular=true
for script in bench/*.sh; do
  [ -x "$script" ] || continue
  echo "== $script"
  "$script" "$build"
done
