# Shell functions for tests of a tray program on the test X server (source this file).

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
  tries=$1
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ $tries -gt 0 ] || return 1
    sleep 0.1
  done
}

# Waits up to $1 tenths of a second for window $2 to be framed by the window manager (its
# _NET_FRAME_EXTENTS set) and for what the command that follows prints (the frame's geometry)
# to stay the same for a second: the window is where the window manager and the program leave it.
wait_settled() {
  tries=$1
  window=$2
  shift 2
  last=""
  same=0
  while [ $tries -gt 0 ]; do
    if xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
      now=$("$@" 2>/dev/null) || now=""
      if [ -n "$now" ] && [ "$now" = "$last" ]; then
        same=$((same + 1))
        [ $same -ge 10 ] && return 0
      else
        same=0
        last=$now
      fi
    fi
    tries=$((tries - 1))
    sleep 0.1
  done
  return 1
}

# Prints the window of process $1 that IceWM's tray has embedded; fails while there is none.
embedded_icon() {
  for w in $(xdotool search --pid "$1" 2>/dev/null); do
    if xwininfo -id "$w" -children | grep -q 'Parent window id:.*"YXTrayEmbedder"'; then
      echo "$w"
      return 0
    fi
  done
  return 1
}

# Succeeds once process $1 is gone, or a zombie waiting for its parent.
ended() { [ ! -d "/proc/$1" ] || grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
