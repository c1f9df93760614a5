# run_example.sh <build dir> <example source dir> <program>: installs the layer from the build
# into a scratch prefix, builds the example against it as an outside project, runs it on an Xvfb
# of its own and checks screenshots of its client area, first at the size it asks for and then
# after xdotool resizes its window. Escape ends it, with status 0. With EXAMPLE_BIN_DIR set, the
# program already built there (with its effect files beside it) is run instead, and <build dir>
# is not used.
set -euo pipefail
build_dir="$1"
example_dir="$2"
program="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../e2e/e2e_session.sh"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/example-build.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
bin_dir="${EXAMPLE_BIN_DIR:-}"
if [ -z "$bin_dir" ]; then
  cmake --install "$build_dir" --prefix "$scratch/prefix" >/dev/null
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$example_dir" -B "$scratch/build" -G Ninja -DCMAKE_PREFIX_PATH="$scratch/prefix" "${launcher[@]}" >/dev/null
  cmake --build "$scratch/build" >/dev/null
  bin_dir="$scratch/build"
fi

e2e_begin "$bin_dir"
# The scratch prefix and build go too, whatever the session's own clean-up decides.
trap 'status=$?; rm -rf "$scratch"; (exit $status); e2e_cleanup' EXIT
e2e_start "$program"

deadline=$((SECONDS + 60))
while [ -z "$WINDOW" ]; do
  kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended before it opened a window: $(cat "$RUN_DIR/$program.err")"
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no window within 60 s"
  WINDOW="$(xdotool search --all --pid "$APP_PID" --name '^Direct3D 11' 2>/dev/null | head -n 1 || true)"
  sleep 0.5
done

# shot_as_ppm <name>: a screenshot of the client area, as <name>.ppm for the checks.
shot_as_ppm() {
  e2e_shot "$1"
  convert "$RUN_DIR/$1.png" "$RUN_DIR/$1.ppm"
}

# Waits until a screenshot passes the checks (the first frames may not be there yet).
check_until_passes() {
  local name="$1" earlier="${2:-}" deadline=$((SECONDS + 60))
  while true; do
    shot_as_ppm "$name"
    if python3 "$here/check_picture.py" "$program" "$RUN_DIR/$name.ppm" ${earlier:+"$RUN_DIR/$earlier.ppm"} \
        >"$RUN_DIR/$name.checks" 2>&1; then
      cat "$RUN_DIR/$name.checks"
      return 0
    fi
    kill -0 "$APP_PID" 2>/dev/null || e2e_fail "the program ended: $(cat "$RUN_DIR/$program.err")"
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$RUN_DIR/$name.checks"
      e2e_fail "the $name picture did not pass its checks"
    fi
    sleep 0.5
  done
}

e2e_client_geometry
[ "$CLIENT_WIDTH" = 640 ] && [ "$CLIENT_HEIGHT" = 480 ] ||
  e2e_fail "the client area is ${CLIENT_WIDTH}x$CLIENT_HEIGHT, not the 640x480 the program asked for"
check_until_passes initial
# E2E_SCREENSHOT_DIR keeps the first picture, for the README's gallery.
[ -z "${E2E_SCREENSHOT_DIR:-}" ] || cp "$RUN_DIR/initial.png" "$E2E_SCREENSHOT_DIR/example_$program.png"
# A moving picture is checked again at the same size, against the first.
[ "$program" != particles ] || check_until_passes moving initial

# A much wider, lower window: stretching the old picture to it would change every proportion.
xdotool windowsize "$WINDOW" 900 300
e2e_wait_until 30 "the resize" bash -c "xdotool getwindowgeometry '$WINDOW' | grep -q 'Geometry: 900x300'"
check_until_passes resized initial

e2e_end_with_escape
