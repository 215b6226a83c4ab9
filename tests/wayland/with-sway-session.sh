#!/bin/sh
# Runs a command inside a throw-away Wayland session: a private session bus, then a headless
# sway (no screen, no input devices, no Xwayland), and the command with WAYLAND_DISPLAY,
# SWAYSOCK, DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR set and DISPLAY unset. sway refuses to
# run as root: run as root, the session belongs to the system user almanix-test (made when
# missing) and the command runs as that user too; files named on the command line are copied
# where that user can read them. Everything started here is stopped on exit; the command's
# exit code is returned.
#
#   tests/wayland/with-sway-session.sh command [args...]
#
# The command also gets SWAY_SESSION_DIR, a scratch folder of its own (HOME is inside it), removed
# at the end. Exit code 77 (a skipped test for CTest, with SKIP_RETURN_CODE 77) when sway, the
# D-Bus daemon or setpriv is missing; 2 when the session fails to start.
set -eu

user=almanix-test

if [ "${1:-}" = "--inside" ]; then
  # Second stage: the session's user, on the private bus.
  shift
  scratch=$1
  shift
  sway_pid=""
  cleanup() {
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null || true
    [ -n "$sway_pid" ] && wait "$sway_pid" 2>/dev/null || true
  }
  trap cleanup EXIT
  trap 'exit 130' INT TERM

  cat >"$scratch/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x800
xwayland disable
CONF
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$scratch/sway.conf" >"$scratch/sway.log" 2>&1 &
  sway_pid=$!
  # Ready when its IPC socket answers.
  i=0
  while :; do
    SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -n1) || true
    if [ -n "$SWAYSOCK" ] && SWAYSOCK=$SWAYSOCK swaymsg -t get_version >/dev/null 2>&1; then
      break
    fi
    i=$((i + 1))
    if [ $i -gt 300 ] || ! kill -0 "$sway_pid" 2>/dev/null; then
      echo "sway did not start:" >&2
      cat "$scratch/sway.log" >&2
      exit 2
    fi
    sleep 0.05
  done
  WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls | grep -E '^wayland-[0-9]+$' | head -n1)
  export SWAYSOCK WAYLAND_DISPLAY
  status=0
  "$@" || status=$?
  exit $status
fi

[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
for tool in sway swaymsg dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh)" >&2; exit 77; }
done

here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sway-session.XXXXXX")
chmod 755 "$scratch"
mkdir -p "$scratch/home" "$scratch/run" "$scratch/in"
chmod 700 "$scratch/run"
cleanup() { rm -rf "$scratch"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

run_as=""
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "missing setpriv (util-linux)" >&2; exit 77; }
  # Several tests may make the user at once.
  (
    flock 9
    id -u "$user" >/dev/null 2>&1 ||
      useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  ) 9>"${TMPDIR:-/tmp}/almanix-test-user.lock"
  id -u "$user" >/dev/null 2>&1 || { echo "cannot make the user $user" >&2; exit 77; }
  # What the command line names may sit where that user cannot read: copies go along.
  n=0
  for arg in "$@"; do
    n=$((n + 1))
    if [ -f "$arg" ]; then
      copy="$scratch/in/$n-$(basename "$arg")"
      cp -p "$arg" "$copy"
      arg=$copy
    fi
    set -- "$@" "$arg"
  done
  shift $n
  cp -p "$0" "$scratch/in/with-sway-session.sh"
  self="$scratch/in/with-sway-session.sh"
  chown -R "$user:" "$scratch"
  run_as="setpriv --reuid=$user --regid=$user --init-groups"
else
  self="$here/$(basename "$0")"
fi

unset DISPLAY WAYLAND_DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS XDG_SESSION_TYPE
status=0
# NO_AT_BRIDGE: no accessibility bus to start for the panel's toolkit.
env HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" SWAY_SESSION_DIR="$scratch" \
  NO_AT_BRIDGE=1 XDG_CONFIG_HOME="$scratch/home/.config" \
  $run_as dbus-run-session -- "$self" --inside "$scratch" "$@" || status=$?
exit $status
