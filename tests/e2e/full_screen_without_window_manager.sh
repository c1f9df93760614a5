#!/usr/bin/env bash
# Full screen on an X server where no window manager runs (nobody answers SDL's full-screen
# request): after SetFullscreenState(TRUE), or with a swap chain created in full screen, the
# program's frame covers the whole screen, and after FALSE its window is back at its old place and
# size. full_screen_toggle checks the client and
# buffer sizes itself; this script looks at the screen between its steps.
set -euo pipefail
bin_dir="$(cd "$1" && pwd)"
for tool in Xvfb import convert xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
[ -x "$bin_dir/full_screen_toggle" ] || { echo "FAIL: no full_screen_toggle in $bin_dir" >&2; exit 1; }

source "$(dirname "$0")/../../scripts/virtual-display.sh"
start_virtual_display || { echo "FAIL: could not start Xvfb" >&2; exit 1; }
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/full-screen.XXXXXX")"
app=""
finish() {
  local status=$?
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  exec 4>&- 5<&- 2>/dev/null || true
  stop_virtual_display
  if [ "$status" -eq 0 ]; then rm -rf "$run_dir"; else echo "screenshots kept in $run_dir" >&2; fi
  exit "$status"
}
trap finish EXIT
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ { split($2, size, "x"); print size[1], size[2] }')

# expect_step <line>: the program's next line of output, within a minute.
expect_step() {
  local line=""
  read -r -t 60 line <&5 || { echo "FAIL: the program did not reach \"$1\": $(cat "$run_dir/program.err")" >&2; exit 1; }
  [ "$line" = "$1" ] || { echo "FAIL: expected \"$1\", the program wrote \"$line\"" >&2; exit 1; }
}

# pixel <shot> <x> <y>: "r g b" of a pixel of a screenshot of the whole screen.
pixel() {
  local c="p{$2,$3}"
  convert "$run_dir/$1.png" -format "%[fx:round(255*$c.r)] %[fx:round(255*$c.g)] %[fx:round(255*$c.b)]" info:
}

# expect_pixels <shot> <"r g b"> <x,y>...: every listed pixel of the shot has the colour.
expect_pixels() {
  local shot="$1" colour="$2" point
  shift 2
  for point in "$@"; do
    local found
    found="$(pixel "$shot" "${point%,*}" "${point#*,}")"
    [ "$found" = "$colour" ] || { echo "FAIL: $shot: pixel ($point) is $found, not $colour" >&2; exit 1; }
  done
}

# check_run [argument]: one run of the program, looked at in full screen and back in a window.
check_run() {
  rm -f "$run_dir/to_program" "$run_dir/from_program"
  mkfifo "$run_dir/to_program" "$run_dir/from_program"
  "$bin_dir/full_screen_toggle" "$@" <"$run_dir/to_program" >"$run_dir/from_program" 2>"$run_dir/program.err" &
  app=$!
  exec 4>"$run_dir/to_program" 5<"$run_dir/from_program"
  right=$((screen_width - 1)) bottom=$((screen_height - 1))
  expect_step "full screen"
  import -window root "$run_dir/full_screen.png"
  expect_pixels full_screen "0 255 0" 0,0 "$right,0" "0,$bottom" "$right,$bottom" "$((screen_width / 2)),$((screen_height / 2))"
  echo >&4

  # The window's client area is 320 x 240 at (100, 80) again; the screen around it is not drawn on.
  expect_step "windowed"
  import -window root "$run_dir/windowed.png"
  expect_pixels windowed "0 0 255" 100,80 419,80 100,319 419,319
  for point in 99,80 420,200 200,320 "$right,$bottom"; do
    [ "$(pixel windowed "${point%,*}" "${point#*,}")" != "0 0 255" ] ||
      { echo "FAIL: windowed: pixel ($point) outside the window is the window's colour" >&2; exit 1; }
  done
  echo >&4
  status=0
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status: $(cat "$run_dir/program.err")" >&2; exit 1; }
  exec 4>&- 5<&-
}

check_run
check_run created-full-screen
echo "-- full screen covered the ${screen_width}x${screen_height} screen and the window came back, both ways"
