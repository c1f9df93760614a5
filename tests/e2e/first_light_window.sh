#!/usr/bin/env bash
# first_light on the display: the "Engine" window is centred with a client area smaller than
# 1200 x 675, shows the clear colour around a lit triangle, a click on the panel's "Wireframe"
# checkbox leaves only the triangle's edges, and Escape ends the program with status 0.
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh"
e2e_begin "$1"

readonly OUTER_WIDTH=1200 OUTER_HEIGHT=675
# Dear ImGui's implicit window starts at (60, 60): title bar, the text line, then the "Spin" and
# "Wireframe" rows of 23 pixels each; this is the middle of the "Wireframe" box.
readonly WIREFRAME_BOX_X=77 WIREFRAME_BOX_Y=136

e2e_start first_light
e2e_wait_window 60
e2e_client_geometry
e2e_note "client area ${CLIENT_WIDTH}x${CLIENT_HEIGHT} at ($CLIENT_X, $CLIENT_Y)"

# Placement. The client area lies inside the frame of a captioned window: equal borders left,
# right and at the bottom, the caption and a border at the top. Without a window manager the X
# window is the client area, so the outer rectangle follows from the border widths.
[ "$CLIENT_WIDTH" -lt "$OUTER_WIDTH" ] && [ "$CLIENT_HEIGHT" -lt "$OUTER_HEIGHT" ] ||
  e2e_fail "client area ${CLIENT_WIDTH}x${CLIENT_HEIGHT} is not smaller than ${OUTER_WIDTH}x${OUTER_HEIGHT}"
side_border=$(((OUTER_WIDTH - CLIENT_WIDTH) / 2))
top_frame=$((OUTER_HEIGHT - CLIENT_HEIGHT - side_border))
[ "$top_frame" -gt "$side_border" ] || e2e_fail "the frame has no caption above the client area"
read -r screen_width screen_height < <(xdotool getdisplaygeometry)
outer_x=$((CLIENT_X - side_border)) outer_y=$((CLIENT_Y - top_frame))
expected_x=$(((screen_width - OUTER_WIDTH) / 2)) expected_y=$(((screen_height - OUTER_HEIGHT) / 2))
[ "$outer_x" -eq "$expected_x" ] && [ "$outer_y" -eq "$expected_y" ] ||
  e2e_fail "window at ($outer_x, $outer_y), centred would be ($expected_x, $expected_y)"

# The first picture: clear colour in the corners, the triangle in the middle.
right=$((CLIENT_WIDTH - 3)) bottom=$((CLIENT_HEIGHT - 3))
centre_x=$((CLIENT_WIDTH / 2)) centre_y=$((CLIENT_HEIGHT / 2))
e2e_wait_until 60 "the clear colour in the top-left corner" e2e_pixel_is 2 2 "$E2E_CLEAR_SKY" 2
e2e_shot solid
for corner in "2 2" "$right 2" "2 $bottom" "$right $bottom"; do
  colour=$(e2e_pixel solid $corner)
  e2e_near "$colour" "$E2E_CLEAR_SKY" 2 || e2e_fail "corner ($corner) is ($colour), not the clear colour"
done
colour=$(e2e_pixel solid "$centre_x" "$centre_y")
e2e_near "$colour" "$E2E_CLEAR_SKY" 30 && e2e_fail "no triangle at the centre: ($colour)"
e2e_note "corners show the clear colour, the centre the triangle ($colour)"

# Wireframe: the centre of the triangle shows the clear colour once only the edges are drawn.
e2e_click "$WIREFRAME_BOX_X" "$WIREFRAME_BOX_Y" "sleep 0.5"
e2e_wait_until 20 "the triangle drawn as wireframe" e2e_pixel_is "$centre_x" "$centre_y" "$E2E_CLEAR_SKY" 2
e2e_shot wireframe
e2e_note "the Wireframe checkbox leaves the triangle's interior empty"

e2e_end_with_escape
