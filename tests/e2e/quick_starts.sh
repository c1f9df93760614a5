#!/usr/bin/env bash
# Forty quick successive starts of a small Direct3D program on one X server that resets whenever
# its last client leaves (as a stock X server does): every start creates its device and presents.
# A start that connects while the server resets must wait for it instead of failing.
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed" >&2; exit 77; }
[ -x "$bin_dir/device_start" ] || { echo "FAIL: no device_start in $bin_dir" >&2; exit 1; }

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display resetting || { echo "FAIL: could not start Xvfb" >&2; exit 1; }
trap stop_virtual_display EXIT
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

# Short-lived clients come and go beside it, so the server resets often, as on a desktop where
# tools run while the program starts.
(while :; do xdpyinfo >/dev/null 2>&1 || true; done) &
flicker=$!
trap 'kill "$flicker" 2>/dev/null || true; stop_virtual_display' EXIT

readonly STARTS=40
failed=0
for start in $(seq 1 "$STARTS"); do
  status=0
  errors=$(timeout 60 "$bin_dir/device_start" 2>&1 >/dev/null) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "FAIL: start $start ended with status $status; it wrote: $errors" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "-- $STARTS starts on display $DISPLAY all created their device"
exit "$failed"
