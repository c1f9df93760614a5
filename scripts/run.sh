#!/usr/bin/env bash
# Installs what is needed, builds, and runs the renderer from the folder that holds its compiled
# shaders and res/. With no display it runs on a virtual display for a few seconds, saves a
# screenshot to build/screenshot.png and ends the run with Escape.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

runtime_dir=build/bin
if [ ! -x "$runtime_dir/engine" ]; then
  echo "The renderer is not ready yet: the build has no engine binary." >&2
  exit 1
fi

if [ -n "${DISPLAY:-}" ]; then
  cd "$runtime_dir" && exec ./engine
fi

source scripts/virtual-display.sh
start_virtual_display
trap stop_virtual_display EXIT

(cd "$runtime_dir" && ./engine) &
engine_pid=$!
sleep "${RUN_SECONDS:-8}"
import -window root build/screenshot.png
echo "screenshot saved to build/screenshot.png"
window=$(xdotool search --name '^Engine$' | head -n 1 || true)
[ -n "$window" ] && xdotool windowactivate --sync "$window" key Escape || kill "$engine_pid"
wait "$engine_pid"
