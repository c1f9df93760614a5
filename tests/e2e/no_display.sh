#!/usr/bin/env bash
# Without any display both programs report that the device could not be created, on standard
# error since no message box can be shown, and end with status 1; the layer's line before the
# message says that there is no display.
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
readonly EXPECTED="Could not initialize DirectX 11."
# The layer's own line before it says why: there is no display.
readonly REASON="the device could not be created: .*no display"

failed=0
for program in first_light engine; do
  [ -x "$bin_dir/$program" ] || { echo "FAIL: no $program in $bin_dir" >&2; failed=1; continue; }
  status=0
  errors=$(cd "$bin_dir" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    timeout 60 "./$program" 2>&1 >/dev/null) || status=$?
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $program ended with status $status, expected 1" >&2
    failed=1
  fi
  if ! grep -qF "$EXPECTED" <<<"$errors"; then
    echo "FAIL: $program did not report \"$EXPECTED\" on standard error; it wrote: $errors" >&2
    failed=1
  fi
  if ! grep -q "$REASON" <<<"$errors"; then
    echo "FAIL: $program did not say why the device could not be created; it wrote: $errors" >&2
    failed=1
  fi
  [ "$failed" -eq 0 ] && echo "-- $program: \"$errors\", status 1"
done
exit "$failed"
