#!/usr/bin/env bash
# Dear ImGui's DirectX 11 example for Windows, built unmodified: its demo window and its
# "Hello, world!" window appear over the clear colour, a click on "Button" raises the counter,
# and after the window is resized from outside the frames fill the new client area, neither
# squashed nor cut off.
#
# imgui_example.sh <build dir>: the example is built as an outside project, against the layer
# installed from the build into a scratch prefix.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/e2e_session.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/imgui-example-build.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cmake --install "$1" --prefix "$scratch/prefix" >/dev/null
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$here/imgui_example_project" -B "$scratch/build" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" \
  "${launcher[@]}" >/dev/null
cmake --build "$scratch/build" >/dev/null

e2e_begin "$scratch/build"
# The scratch prefix and build go too, whatever the session's own clean-up decides.
trap 'status=$?; rm -rf "$scratch"; (exit $status); e2e_cleanup' EXIT

readonly CLEAR="115 140 153"  # the example's clear colour (0.45, 0.55, 0.60)
# Dear ImGui places windows it has no saved layout for: "Hello, world!" at (60, 60), the demo
# window at (650, 20) with a size of 550 x 680. Title bars are 19 pixels high.
readonly HELLO_X=60 HELLO_Y=60 DEMO_X=650 DEMO_Y=20 DEMO_WIDTH=550
# "Button" is the sixth row of "Hello, world!": below the title bar, the window padding, a text
# line (17) and four framed rows (23 each); the counter text follows it on the same line.
readonly BUTTON_X=90 BUTTON_Y=205 COUNTER_REGION="120x17+124+197"

e2e_start imgui_win32_directx11_example
deadline=$((SECONDS + 60))
until WINDOW="$(xdotool search --all --pid "$APP_PID" --name '^Dear ImGui DirectX11 Example$' 2>/dev/null | head -n 1)" &&
  [ -n "$WINDOW" ]; do
  kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the example ended before it opened a window"
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no example window within 60 s"
  sleep 0.5
done
e2e_client_geometry
e2e_note "client area ${CLIENT_WIDTH}x${CLIENT_HEIGHT} at ($CLIENT_X, $CLIENT_Y)"
# A 1280 x 800 window with a sizing border at (100, 100).
[ "$CLIENT_WIDTH" -eq $((1280 - 16)) ] && [ "$CLIENT_HEIGHT" -eq $((800 - 39)) ] ||
  e2e_fail "client area ${CLIENT_WIDTH}x${CLIENT_HEIGHT}, expected 1264x761"

is_clear() { e2e_near "$(e2e_pixel "$1" "$2" "$3")" "$CLEAR" 3; }

# check_layout <shot> <width> <height>: the clear colour in the corners and just left of each
# window, each window's frame where Dear ImGui put it, at the size the screenshot has.
check_layout() {
  local shot="$1" width="$2" height="$3" size
  size="$(identify -format '%wx%h' "$RUN_DIR/$shot.png")"
  [ "$size" = "${width}x${height}" ] || e2e_fail "$shot is $size, not ${width}x${height}"
  local point
  for point in "3 3" "3 $((height - 4))" "$((DEMO_X - 4)) $((height - 4))" "$((HELLO_X - 3)) $((HELLO_Y + 30))" \
    "$((DEMO_X - 3)) $((DEMO_Y + 30))"; do
    is_clear "$shot" $point || e2e_fail "$shot: ($point) is ($(e2e_pixel "$shot" $point)), not the clear colour"
  done
  for point in "$((HELLO_X + 3)) $((HELLO_Y + 30))" "$((HELLO_X + 3)) $((HELLO_Y + 8))" \
    "$((DEMO_X + 3)) $((DEMO_Y + 30))" "$((DEMO_X + 3)) $((DEMO_Y + 8))"; do
    is_clear "$shot" $point && e2e_fail "$shot: no window at ($point)"
  done
  return 0
}

e2e_wait_until 60 "the clear colour in the bottom-left corner" e2e_pixel_is 3 $((CLIENT_HEIGHT - 4)) "$CLEAR" 3
e2e_wait_frames 2
e2e_shot start
check_layout start "$CLIENT_WIDTH" "$CLIENT_HEIGHT"
# E2E_SCREENSHOT_DIR keeps the first picture, for the README.
[ -z "${E2E_SCREENSHOT_DIR:-}" ] || cp "$RUN_DIR/start.png" "$E2E_SCREENSHOT_DIR/imgui_win32_directx11_example.png"
e2e_note "the demo window and \"Hello, world!\" are drawn over the clear colour"

# The counter: the text beside the button changes once the click has been seen.
e2e_focus
xdotool mousemove --window "$WINDOW" "$BUTTON_X" "$BUTTON_Y"
e2e_wait_frames 2
e2e_shot before_click
e2e_click "$BUTTON_X" "$BUTTON_Y" "e2e_wait_frames 2"
e2e_shot after_click
changed="$(e2e_changed_pixels before_click after_click 10% "$COUNTER_REGION")"
[ "$changed" -gt 0 ] || e2e_fail "the counter beside \"Button\" did not change"
e2e_note "a click on Button changed the counter text ($changed pixels)"

# Resized from outside, smaller and then larger than before: each new frame keeps the windows
# where they were and fills the whole new client area.
for size in "900 600" "1500 900"; do
  read -r width height <<<"$size"
  xdotool windowsize "$WINDOW" "$width" "$height"
  e2e_wait_until 30 "the window at ${width}x${height}" \
    bash -c "[ \"\$(xdotool getwindowgeometry '$WINDOW' | sed -n 's/.*Geometry: //p')\" = '${width}x${height}' ]"
  e2e_wait_frames 3
  e2e_shot "resized_${width}x${height}"
  check_layout "resized_${width}x${height}" "$width" "$height"
  # The bottom-right corner lies inside the demo window while the window is smaller than it
  # reaches (650 + 550 by 20 + 680), and shows the clear colour beyond.
  shot="resized_${width}x${height}"
  if [ "$width" -gt $((DEMO_X + DEMO_WIDTH + 4)) ]; then
    is_clear "$shot" $((width - 4)) $((height - 4)) || e2e_fail "$shot: the bottom-right corner is not the clear colour"
    is_clear "$shot" $((DEMO_X + DEMO_WIDTH + 3)) 300 || e2e_fail "$shot: the demo window reaches past its right edge"
    is_clear "$shot" $((DEMO_X + DEMO_WIDTH - 4)) 300 && e2e_fail "$shot: the demo window ends before its right edge"
  else
    is_clear "$shot" $((width - 4)) $((height - 4)) && e2e_fail "$shot: the demo window does not reach the corner"
  fi
  e2e_note "at ${width}x${height} the frame fills the client area with the windows in place"
done

kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=""
