#!/usr/bin/env bash
# Installs what is needed, builds, and runs the renderer from the folder that holds its compiled
# shaders and res/. With no display it runs on a virtual display: once the first frame is on the
# screen it lets the renderer run for RUN_SECONDS (10 by default; it draws about two frames a
# second on a software rasteriser), saves the window to build/screenshot.png and ends the run
# with Escape, returning the renderer's exit status.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# Only what the renderer needs: the engine, the shader tool, the compiled shaders and res/.
BUILD_TARGETS=engine scripts/build.sh build

runtime_dir=build/bin
screenshot=build/screenshot.png
if [ ! -x "$runtime_dir/engine" ]; then
  echo "The renderer is not ready yet: the build has no engine binary." >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cd "$runtime_dir" && exec ./engine
fi

source scripts/virtual-display.sh
engine_pid=""
finish() {
  if [ -n "$engine_pid" ] && kill -0 "$engine_pid" 2>/dev/null; then
    kill "$engine_pid" 2>/dev/null || true
    wait "$engine_pid" 2>/dev/null || true
  fi
  stop_virtual_display
}
trap finish EXIT
start_virtual_display

(cd "$runtime_dir" && exec ./engine) &
engine_pid=$!

# Polls a test for up to <seconds>; fails early if the renderer has ended.
wait_for() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    kill -0 "$engine_pid" 2>/dev/null || return 1
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.5
  done
}
find_window() {
  window=$(xdotool search --all --pid "$engine_pid" --name '^Engine$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ]
}
# The window is black until the renderer presents its first frame.
frame_shown() {
  import -window "$window" "$screenshot" 2>/dev/null &&
    [ "$(convert "$screenshot" -format '%[fx:mean > 0.02]' info:)" = 1 ]
}
renderer_status() {
  local status=0
  wait "$engine_pid" || status=$?
  engine_pid=""
  return "$status"
}

window=""
if ! wait_for 60 find_window || ! wait_for 120 frame_shown; then
  if kill -0 "$engine_pid" 2>/dev/null; then
    echo "The renderer showed no frame in time." >&2
    exit 1
  fi
  status=0
  renderer_status || status=$?
  echo "The renderer ended with status $status before it showed a frame." >&2
  exit "$status"
fi

sleep "${RUN_SECONDS:-10}"
import -window "$window" "$screenshot"
echo "screenshot saved to $screenshot"

# Escape is held until the renderer ends: a key released before its next frame would go unseen.
xdotool windowfocus --sync "$window" keydown Escape
deadline=$((SECONDS + 60))
while kill -0 "$engine_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
xdotool keyup Escape
if kill -0 "$engine_pid" 2>/dev/null; then
  echo "Escape did not end the renderer." >&2
  exit 1
fi
status=0
renderer_status || status=$?
echo "the renderer ended with status $status"
exit "$status"
