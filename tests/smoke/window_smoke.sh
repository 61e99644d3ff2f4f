#!/usr/bin/env bash
# Starts the game in a virtual X display and checks, as a player would see
# it, that the window opens, that a second start exits at once, and that Esc
# and Alt+F4 end the game cleanly.
# Usage: window_smoke.sh <path to vendrak>
set -u
game=$1
if [ -z "${IN_XVFB:-}" ]; then
  export IN_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x720x24" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
trap 'rm -rf "$runtime"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# Waits for the game's window and prints its id.
wait_window() {
  for _ in $(seq 1 100); do
    id=$(xdotool search --name '^Vendrak$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to $2 tenths of a second for the game to end; sets `code` to its
# exit code. (Runs in this shell: only the game's parent can wait for it.)
wait_exit() {
  for _ in $(seq 1 "$2"); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      code=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# quit_key is the xdotool key that should end the game.
check_quit() {
  local quit_key=$1
  log=$runtime/game.log
  "$game" >"$log" 2>&1 & pid=$!
  id=$(wait_window) || fail "no window appeared"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || { cat "$log"; fail "the game died after opening"; }

  if [ "$quit_key" = Escape ]; then
    # A second instance ends at once and leaves the first alone.
    start=$(date +%s%N)
    timeout 5 "$game"; second=$?
    took=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$second" -eq 0 ] || fail "second instance exited with $second"
    [ "$took" -lt 2000 ] || fail "second instance took $took ms"
    kill -0 "$pid" 2>/dev/null || fail "the first instance ended"
  fi

  # The key goes to the window with the keyboard focus; without a window
  # manager the focus may take a moment to arrive, so try a few times.
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$id" >/dev/null 2>&1
    xdotool key --clearmodifiers "$quit_key"
    wait_exit "$pid" 30 && break
  done
  if [ -z "${code:-}" ]; then
    kill -9 "$pid"
    cat "$log"
    fail "$quit_key did not end the game"
  fi
  [ "$code" -eq 0 ] || { cat "$log"; fail "$quit_key: exit code $code"; }
  code=
  echo "ok: $quit_key"
}

check_quit Escape
check_quit alt+F4
