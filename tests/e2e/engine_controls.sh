#!/usr/bin/env bash
# The renderer on the display, driven like a person would: the control panel's "Glow" checkbox
# switches the post-processing path on and off, W flies the camera forward, the space bar enters
# mouse-look (hiding the cursor) in which moving the mouse turns the view and leaves it again, and
# Escape ends the program with status 0. The renderer draws a frame every second or so on
# llvmpipe, so every input is held across whole frames.
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh"
e2e_begin "$1"

# With the panel (Dear ImGui's implicit 400 x 400 window at (60, 60)) scrolled to its end, the
# rows below "Glow" are fixed: "Edge Detection", a blank line, "Tesselation" and two sliders.
readonly PANEL_X=250 PANEL_Y=300
readonly GLOW_BOX_X=77 GLOW_BOX_Y=339
# With an effect on, the scene is drawn over (0, 0, 0.3) instead of the sky colour.
readonly EFFECT_BACKGROUND="0 0 76"

e2e_start engine
e2e_wait_window 120
e2e_client_geometry
sky_x=$((CLIENT_WIDTH - 3)) sky_y=2
e2e_wait_until 180 "the first frame (sky in the top-right corner)" e2e_pixel_is "$sky_x" "$sky_y" "$E2E_CLEAR_SKY" 3
e2e_note "the first frame is on the screen"

# Moving or turning the camera slides the ground across the bottom of the picture, where the
# animation (the drone, its spotlight and the sphere's wave, all further off) changes little.
near_ground="${CLIENT_WIDTH}x$((CLIENT_HEIGHT / 4))+0+$((CLIENT_HEIGHT * 3 / 4))"
changed_near_ground() {
  e2e_changed_pixels "$1" "$2" 5% "$near_ground"
}

# Pixels of the near ground that changed over <frames> frames with the camera still.
still_change() {
  e2e_shot still_before
  e2e_wait_frames "$1"
  e2e_shot still_after
  changed_near_ground still_before still_after
}

# Whether the cursor is drawn at the pointer. X screenshots (import) leave the cursor out, scrot -p
# composes the server's current cursor image in; with the program stopped the two agree exactly
# when the cursor is hidden.
cursor_drawn() {
  local X Y SCREEN WINDOW_UNDER
  eval "$(xdotool getmouselocation --shell | sed 's/^WINDOW=/WINDOW_UNDER=/')"
  local left=$((X > 16 ? X - 16 : 0)) top=$((Y > 16 ? Y - 16 : 0))
  kill -STOP "$APP_PID"
  scrot -o -p -a "$left,$top,32,32" "$RUN_DIR/with_cursor.png"
  import -window root -crop "32x32+$left+$top" +repage "$RUN_DIR/without_cursor.png"
  kill -CONT "$APP_PID"
  [ "$(e2e_changed_pixels with_cursor without_cursor 0)" -gt 0 ]
}

# Space held over two frames toggles mouse-look once: auto-repeat is off for it on this private
# display, since every repeated key-down would toggle the mode again in the next frame.
xset -r "$(xmodmap -pke | awk '$4 == "space" && !found { print $2; found = 1 }')"
press_space() {
  e2e_focus
  xdotool keydown space
  e2e_wait_frames 2
  xdotool keyup space
  e2e_wait_frames 1
}

# Glow: scroll the panel to its end with the wheel, tick "Glow", untick it, scroll back up (the
# frame rate at the top of the panel changes in nearly every frame, which tells frames apart
# even when nothing in view moves).
e2e_focus
xdotool mousemove --window "$WINDOW" "$PANEL_X" "$PANEL_Y"
xdotool click --repeat 30 --delay 10 5
e2e_wait_frames 2
e2e_click "$GLOW_BOX_X" "$GLOW_BOX_Y" "e2e_wait_frames 2"
e2e_wait_until 60 "the glow's background in the top-right corner" \
  e2e_pixel_is "$sky_x" "$sky_y" "$EFFECT_BACKGROUND" 8
e2e_shot glow_on
e2e_note "ticking Glow draws the scene through the post-processing chain"
e2e_click "$GLOW_BOX_X" "$GLOW_BOX_Y" "e2e_wait_frames 2"
e2e_wait_until 60 "the sky again after unticking Glow" e2e_pixel_is "$sky_x" "$sky_y" "$E2E_CLEAR_SKY" 3
e2e_note "unticking Glow brings the sky back"
xdotool mousemove --window "$WINDOW" "$PANEL_X" "$PANEL_Y" click --repeat 30 --delay 10 4

# W: holding it over two frames (the camera moves 5 units a second of frame time, so not longer)
# changes far more of the picture than the animation alone.
xdotool mousemove --window "$WINDOW" $((CLIENT_WIDTH * 3 / 4)) $((CLIENT_HEIGHT / 3))
idle=$(still_change 3)
e2e_shot before_walk
e2e_focus
xdotool keydown w
e2e_wait_frames 2
xdotool keyup w
e2e_wait_frames 1
e2e_shot after_walk
walked=$(changed_near_ground before_walk after_walk)
e2e_note "changed pixels: $idle with the camera still, $walked after holding W"
[ "$walked" -gt $((3 * idle)) ] && [ "$walked" -gt $((CLIENT_WIDTH * CLIENT_HEIGHT / 16)) ] ||
  e2e_fail "holding W did not move the view"

# Mouse-look: the cursor disappears, moving the mouse turns the view, and space brings it back.
cursor_drawn || e2e_fail "the cursor is not drawn before mouse-look"
press_space
cursor_drawn && e2e_fail "the cursor is still drawn in mouse-look mode"
e2e_note "space hides the cursor"
idle=$(still_change 2)
e2e_shot before_turn
xdotool mousemove_relative 120 0
e2e_wait_frames 2
e2e_shot after_turn
turned=$(changed_near_ground before_turn after_turn)
e2e_note "changed pixels: $idle with the mouse still, $turned after moving it in mouse-look"
[ "$turned" -gt $((3 * idle)) ] && [ "$turned" -gt $((CLIENT_WIDTH * CLIENT_HEIGHT / 16)) ] ||
  e2e_fail "moving the mouse in mouse-look did not turn the view"
press_space
cursor_drawn || e2e_fail "the cursor is not drawn again after leaving mouse-look"
e2e_note "space again shows the cursor"

e2e_end_with_escape
