#!/bin/sh
# The tray program's start-up, memory and idle figures, beside a minimal Qt tray program with
# the same menu (bench/floor_tray.cpp), under Xvfb with IceWM's tray:
#   - median over $TRAY_BENCH_RUNS starts (11) of the time from exec to the icon embedded in
#     the tray, and of the processor time used by then (all threads, from the scheduler's
#     accounts: on a busy machine the wall time mostly measures the wait for a processor);
#   - resident memory after 3 s idle;
#   - context switches (all threads) over 30 s idle.
#
#   bench/tray_startup.sh <build folder>
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
case "$build" in /*) ;; *) build="$root/$build" ;; esac
idle=${TRAY_BENCH_IDLE:-30}
runs=${TRAY_BENCH_RUNS:-11}

if [ -z "${X_SESSION_DIR:-}" ]; then
  if [ ! -x "$build/app/almanix" ]; then
    echo "tray_startup: $build/app/almanix is not built; nothing measured"
    exit 0
  fi
  status=0
  "$root/tests/x11/with-x-session.sh" "$0" "$build" || status=$?
  [ $status -eq 77 ] && { echo "tray_startup: no Xvfb or IceWM; nothing measured"; exit 0; }
  exit $status
fi

# The floor: a minimal Qt tray program with the same menu (bench target almanix-floor-tray).
floor="$build/bench/almanix-floor-tray"
[ -x "$floor" ] || { echo "tray_startup: $floor is not built"; exit 1; }

work="$X_SESSION_DIR/bench"
mkdir -p "$work/almanix" "$work/home" "$work/run"
chmod 700 "$work/run"
cp "$build/app/almanix" "$work/almanix/almanix"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
unset XDG_CONFIG_HOME

now_ns() { date +%s%N; }

# Succeeds when the tray holds a window of the given WM_CLASS instance name.
in_tray() {
  tray=$(xwininfo -root -tree | awk '/"SystemTray"/ {print $1; exit}')
  [ -n "$tray" ] && xwininfo -id "$tray" -tree | grep -q "(\"$1\" "
}

# Milliseconds of processor time that process $1 has used, all threads.
cpu_ms() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f", ns / 1e6}'
}

# Starts the program, prints the milliseconds until its icon is in the tray and the processor
# milliseconds used by then; leaves its pid in $started.
start_and_time() {
  program=$1
  class=$2
  t0=$(now_ns)
  "$program" >/dev/null 2>&1 &
  started=$!
  while ! in_tray "$class"; do
    if ! kill -0 "$started" 2>/dev/null; then
      echo "tray_startup: $program ended before its icon showed" >&2
      exit 1
    fi
    if [ $(( ($(now_ns) - t0) / 1000000 )) -gt 10000 ]; then
      echo "tray_startup: no icon from $program within 10 s" >&2
      exit 1
    fi
    sleep 0.005
  done
  echo "$(( ($(now_ns) - t0) / 1000000 )) $(cpu_ms "$started")"
}

stop() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  # The next start must not find the old icon.
  i=0
  while in_tray "$2" && [ $i -lt 100 ]; do
    sleep 0.02
    i=$((i + 1))
  done
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ {n += $2} END {print n + 0}'
}

threads() { ls "/proc/$1/task" | wc -l; }

# Starts of each, alternated, so that the machine's other work weighs on both alike.
: >"$work/almanix.times"
: >"$work/floor.times"
for _ in $(seq "$runs"); do
  start_and_time "$work/almanix/almanix" almanix >>"$work/almanix.times"
  stop "$started" almanix
  start_and_time "$floor" "$(basename "$floor")" >>"$work/floor.times"
  stop "$started" "$(basename "$floor")"
done
a_start=$(cut -d' ' -f1 "$work/almanix.times" | median)
f_start=$(cut -d' ' -f1 "$work/floor.times" | median)
a_cpu=$(cut -d' ' -f2 "$work/almanix.times" | median)
f_cpu=$(cut -d' ' -f2 "$work/floor.times" | median)
a_times=$(cut -d' ' -f1 "$work/almanix.times" | tr '\n' ' ')
f_times=$(cut -d' ' -f1 "$work/floor.times" | tr '\n' ' ')

# Both idle side by side.
start_and_time "$work/almanix/almanix" almanix >/dev/null
a_pid=$started
start_and_time "$floor" "$(basename "$floor")" >/dev/null
f_pid=$started
sleep 3
a_rss=$(rss_kib "$a_pid")
f_rss=$(rss_kib "$f_pid")
a_before=$(switches "$a_pid")
f_before=$(switches "$f_pid")
sleep "$idle"
a_sw=$(($(switches "$a_pid") - a_before))
f_sw=$(($(switches "$f_pid") - f_before))
a_threads=$(threads "$a_pid")
f_threads=$(threads "$f_pid")
stop "$a_pid" almanix
stop "$f_pid" "$(basename "$floor")"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

printf '%-34s %10s %10s %7s\n' "" "almanix" "floor" "ratio"
printf '%-34s %10s %10s %7s\n' "start-up to icon in tray (ms)" "$a_start" "$f_start" \
  "$(ratio "$a_start" "$f_start")"
printf '%-34s %10s %10s %7s\n' "processor time to icon (ms)" "$a_cpu" "$f_cpu" \
  "$(ratio "$a_cpu" "$f_cpu")"
printf '%-34s %10s %10s %7s\n' "resident memory after 3 s (KiB)" "$a_rss" "$f_rss" \
  "$(ratio "$a_rss" "$f_rss")"
printf '%-34s %10s %10s\n' "context switches over ${idle} s idle" "$a_sw" "$f_sw"
printf '%-34s %10s %10s\n' "threads" "$a_threads" "$f_threads"
echo "start-up runs (ms): almanix $a_times; floor $f_times"
