# shellcheck shell=bash
# Sourced by the end-to-end scripts: runs one of the real programs on an X display, drives it
# with xdotool and reads its pixels back from screenshots.
#
# Each script calls e2e_begin with the folder that holds the binaries, the compiled shaders and
# res/. The program runs on an Xvfb of the script's own, so windows, pointer moves and key
# settings of other test programs cannot disturb it, and in a scratch folder of links to that
# folder's files, so a run never writes imgui.ini into the build and a file can be left out on
# purpose. Whatever happens, the EXIT trap ends the program (and a message box it forked), stops
# the display and removes the scratch folder; a failing run keeps the folder with its screenshots
# and says where it is. A watchdog ends the script after E2E_TIME_LIMIT seconds (280 unless set),
# before CTest's own timeout would kill it without clean-up.

E2E_SCRIPTS_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)"
E2E_SKIP=77
E2E_CLEAR_SKY="99 148 235"  # the clear colour (0.39, 0.58, 0.92) as 8-bit values
APP_PID=""
WINDOW=""
E2E_WATCHDOG=""
E2E_FAILED=0

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
  exit 1
}

e2e_note() {
  echo "-- $*"
}

e2e_cleanup() {
  local status=$?
  e2e_kill_app
  [ -n "${VIRTUAL_DISPLAY_PID:-}" ] && stop_virtual_display
  if [ -n "$E2E_WATCHDOG" ]; then
    pkill -P "$E2E_WATCHDOG" 2>/dev/null || true
    kill "$E2E_WATCHDOG" 2>/dev/null || true
  fi
  if [ -n "${RUN_DIR:-}" ]; then
    if [ "$status" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
      echo "screenshots and program output kept in $RUN_DIR" >&2
    else
      rm -rf "$RUN_DIR"
    fi
  fi
  exit "$status"
}

# Ends the program if it still runs, with the message-box process SDL forks beside it.
e2e_kill_app() {
  [ -n "$APP_PID" ] || return 0
  if kill -0 "$APP_PID" 2>/dev/null; then
    pkill -KILL -P "$APP_PID" 2>/dev/null || true
    kill -KILL "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
  fi
  APP_PID=""
}

# e2e_begin <binary folder> [file to leave out]...
e2e_begin() {
  BIN_DIR="$1"
  shift
  local tool
  for tool in xdotool xwininfo xset xmodmap import convert compare scrot Xvfb xdpyinfo; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)" >&2
      exit "$E2E_SKIP"
    fi
  done
  [ -d "$BIN_DIR" ] || e2e_fail "no binary folder $BIN_DIR"
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM

  RUN_DIR="$(mktemp -d "${TMPDIR:-/tmp}/engine-e2e.XXXXXX")"
  local entry left_out
  for entry in "$(cd "$BIN_DIR" && pwd)"/*; do
    for left_out in imgui.ini "$@"; do
      [ "$(basename "$entry")" = "$left_out" ] && continue 2
    done
    ln -s "$entry" "$RUN_DIR/"
  done

  source "$E2E_SCRIPTS_DIR/virtual-display.sh"
  start_virtual_display || e2e_fail "could not start Xvfb"
  # Its own stderr is silenced so that ending it early does not report a terminated sleep.
  (
    sleep "${E2E_TIME_LIMIT:-280}"
    echo "FAIL: the test did not finish within ${E2E_TIME_LIMIT:-280} s" >&3
    kill -TERM $$
  ) 3>&2 2>/dev/null &
  E2E_WATCHDOG=$!
  e2e_note "display $DISPLAY, running in $RUN_DIR"
}

# e2e_start <program>: runs it in the scratch folder; its output goes to <program>.out/.err there.
e2e_start() {
  local program="$1"
  (cd "$RUN_DIR" && exec "./$program" >"$program.out" 2>"$program.err") &
  APP_PID=$!
}

# Sets WINDOW to the program's "Engine" window once it exists.
e2e_wait_window() {
  local timeout="${1:-60}" deadline=$((SECONDS + ${1:-60}))
  while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended before it opened a window"
    WINDOW="$(xdotool search --all --pid "$APP_PID" --name '^Engine$' 2>/dev/null | head -n 1 || true)"
    [ -n "$WINDOW" ] && return 0
    sleep 0.5
  done
  e2e_fail "no window titled \"Engine\" within $timeout s"
}

# Sets CLIENT_X, CLIENT_Y, CLIENT_WIDTH and CLIENT_HEIGHT: the window's client area on the screen
# (with no window manager the X window is exactly the client area).
e2e_client_geometry() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
  CLIENT_X=$X CLIENT_Y=$Y CLIENT_WIDTH=$WIDTH CLIENT_HEIGHT=$HEIGHT
}

# e2e_shot <name>: the window's client area as <name>.png in the scratch folder.
e2e_shot() {
  xdotool windowraise "$WINDOW" 2>/dev/null || true
  import -window "$WINDOW" "$RUN_DIR/$1.png" 2>/dev/null || e2e_fail "could not capture the window"
}

# e2e_pixel <name> <x> <y>: prints "r g b" (0..255) of a pixel of screenshot <name>.
e2e_pixel() {
  local c="p{$2,$3}"
  convert "$RUN_DIR/$1.png" -format "%[fx:round(255*$c.r)] %[fx:round(255*$c.g)] %[fx:round(255*$c.b)]" info:
}

# e2e_near "<r g b>" "<r g b>" <tolerance>: true when every channel differs by at most tolerance.
e2e_near() {
  local -a a b
  local i d
  read -ra a <<<"$1"
  read -ra b <<<"$2"
  for i in 0 1 2; do
    d=$((a[i] - b[i]))
    [ "${d#-}" -le "$3" ] || return 1
  done
}

# e2e_changed_pixels <name> <name> [fuzz] [region]: how many pixels of two screenshots differ by
# more than fuzz (5 % unless given), within region (WxH+X+Y; the whole picture unless given).
e2e_changed_pixels() {
  local region="${4:-}"
  if [ -n "$region" ]; then
    convert "$RUN_DIR/$1.png" -crop "$region" +repage "$RUN_DIR/region_a.png"
    convert "$RUN_DIR/$2.png" -crop "$region" +repage "$RUN_DIR/region_b.png"
    set -- region_a region_b "${3:-5%}"
  fi
  compare -metric AE -fuzz "${3:-5%}" "$RUN_DIR/$1.png" "$RUN_DIR/$2.png" null: 2>&1 >/dev/null |
    awk '{ printf "%d\n", $1 }' || true
}

# e2e_wait_until <seconds> <what> <command...>: polls the command until it succeeds.
e2e_wait_until() {
  local timeout="$1" what="$2"
  shift 2
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended while waiting for: $what"
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "timed out after $timeout s waiting for: $what"
    sleep 0.3
  done
}

# Pixel (x, y) of a fresh screenshot is within tolerance of the colour "r g b".
e2e_pixel_is() {
  e2e_shot poll
  e2e_near "$(e2e_pixel poll "$1" "$2")" "$3" "$4"
}

# Returns once the picture has changed <count> times (each frame differs from the one before in
# some pixel: the scene animates and the panel shows the frame rate). Input reaches the program
# between frames, so a key or button pressed and released while one frame renders is never seen;
# holding it over two new pictures guarantees that a whole frame started with it down.
e2e_wait_frames() {
  local _
  for _ in $(seq 1 "$1"); do
    e2e_shot frame_before
    e2e_wait_until 60 "a new frame" e2e_frame_differs
  done
}

e2e_frame_differs() {
  e2e_shot frame_after
  [ "$(e2e_changed_pixels frame_before frame_after 0)" != 0 ]
}

e2e_focus() {
  xdotool windowraise "$WINDOW" windowfocus --sync "$WINDOW" 2>/dev/null || true
}

# e2e_click <x> <y> <settle command>: a left click at client coordinates. The settle command runs
# while the button is down and again after it is up; it must let the program finish a frame that
# started after the change.
e2e_click() {
  e2e_focus
  xdotool mousemove --window "$WINDOW" "$1" "$2" mousedown 1
  $3
  xdotool mouseup 1
  $3
}

# Holds Escape until the program ends (a key released before the next frame would go unseen)
# and checks that it ended with status 0.
e2e_end_with_escape() {
  e2e_focus
  xdotool keydown Escape
  local deadline=$((SECONDS + 60))
  while kill -0 "$APP_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
  xdotool keyup Escape
  kill -0 "$APP_PID" 2>/dev/null && e2e_fail "Escape did not end the program within 60 s"
  local status=0
  wait "$APP_PID" || status=$?
  APP_PID=""
  [ "$status" -eq 0 ] || e2e_fail "the program ended with status $status after Escape"
  e2e_note "Escape ended the program with status 0"
}
