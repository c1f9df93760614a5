# shellcheck shell=bash
# Sourced by the scripts that need an X server.
#
# start_virtual_display [resetting]: starts Xvfb on a display number it picks itself (-displayfd:
# the server takes the first free number and writes it once it accepts connections, so runs
# started at the same time never pick the same one) and exports DISPLAY. The server normally
# runs with -noreset: a stock X server resets whenever its last client disconnects and refuses
# connections until it is back, so quick successive starts of one program could miss it. With
# "resetting" it keeps that stock behaviour, for tests of programs that must cope with it.
start_virtual_display() {
  local -a options=(-screen 0 1920x1080x24 -nolisten tcp)
  [ "${1:-}" = resetting ] || options+=(-noreset)
  VIRTUAL_DISPLAY_NUMBER_FILE="$(mktemp "${TMPDIR:-/tmp}/xvfb-display.XXXXXX")"
  Xvfb -displayfd 3 "${options[@]}" 3>"$VIRTUAL_DISPLAY_NUMBER_FILE" >/dev/null 2>&1 &
  VIRTUAL_DISPLAY_PID=$!
  local number=""
  for _ in $(seq 1 100); do
    # The number is complete once its line ends.
    if [ "$(tail -c 1 "$VIRTUAL_DISPLAY_NUMBER_FILE" | od -An -c | tr -d ' ')" = '\n' ]; then
      number="$(head -n 1 "$VIRTUAL_DISPLAY_NUMBER_FILE")"
      break
    fi
    kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$VIRTUAL_DISPLAY_NUMBER_FILE"
  if [ -z "$number" ]; then
    echo "Xvfb did not start" >&2
    stop_virtual_display
    return 1
  fi
  export DISPLAY=":$number"
}

stop_virtual_display() {
  if [ -n "${VIRTUAL_DISPLAY_PID:-}" ]; then
    kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
    wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
  fi
  VIRTUAL_DISPLAY_PID=""
}
