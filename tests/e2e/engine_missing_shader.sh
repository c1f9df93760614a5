#!/usr/bin/env bash
# The renderer started where "uber_ps.cso" is missing shows "File not found" with the file's name
# and ends with status 0: on the display as a message box that Return dismisses, and with SDL's
# offscreen driver (no desktop to show a box on) as the same text on standard error.
set -euo pipefail
source "$(dirname "$0")/e2e_session.sh"
e2e_begin "$1" uber_ps.cso

# Headless first: the text and caption can be read from standard error.
status=0
errors=$(cd "$RUN_DIR" && SDL_VIDEODRIVER=offscreen timeout 120 ./engine 2>&1 >/dev/null) || status=$?
[ "$status" -eq 0 ] || e2e_fail "offscreen run ended with status $status, expected 0; it wrote: $errors"
grep -qxF "File not found: uber_ps.cso" <<<"$errors" ||
  e2e_fail "offscreen run did not report \"File not found: uber_ps.cso\"; it wrote: $errors"
e2e_note "offscreen: \"$errors\", status 0"

# On the display the message box is a top-level window captioned "File not found" (SDL draws it
# in a process of its own, so it carries no title xdotool's search can match: ask the root).
message_box() {
  MESSAGE_BOX=$(xwininfo -root -children | awk '/ "File not found": / && !found { print $1; found = 1 }')
  [ -n "$MESSAGE_BOX" ]
}
e2e_start engine
e2e_wait_until 120 "a message box captioned \"File not found\"" message_box
e2e_note "message box $MESSAGE_BOX is shown"
xdotool windowraise "$MESSAGE_BOX" windowfocus --sync "$MESSAGE_BOX"
xdotool key Return

deadline=$((SECONDS + 30))
while kill -0 "$APP_PID" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.2; done
kill -0 "$APP_PID" 2>/dev/null && e2e_fail "the program did not end after the message box was dismissed"
status=0
wait "$APP_PID" || status=$?
APP_PID=""
[ "$status" -eq 0 ] || e2e_fail "the program ended with status $status after the message box, expected 0"
e2e_note "Return dismissed the box and the program ended with status 0"
