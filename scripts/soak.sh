#!/usr/bin/env bash
# scripts/soak.sh [FRAMES]: runs the whole scene headless on the test clock for FRAMES frames (300
# unless given) under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, with the
# Direct3D debug layer forced on (D3D11_GL_FORCE_DEBUG=1, so every GL error is reported naming its
# Direct3D call), while every control-panel checkbox is clicked in turn and the
# camera moves. Reports leaks of our own (the system D-Bus library's one-time allocation is
# suppressed), GL debug errors and resident-memory growth between the first and the last tenth
# of the run; fails on any leak, any GL error, a sanitizer finding, or growth of 1 % or more (judged
# from 1,280 frames on, where each tenth spans whole rounds of the panel's cycle).
# The full output is kept in build-sanitize/soak.log.
set -euo pipefail
cd "$(dirname "$0")/.."

frames="${1:-300}"
scripts/install-deps.sh
scripts/build-sanitize.sh scene_soak >/dev/null

log="$PWD/build-sanitize/soak.log"
status=0
(
  source scripts/sanitizer-env.sh
  cd build-sanitize/bin
  SDL_VIDEODRIVER=offscreen D3D11_GL_FORCE_DEBUG=1 SOAK_FRAMES="$frames" ./scene_soak
) >"$log" 2>&1 || status=$?

leaks=$(grep -cE '^(Direct|Indirect) leak of' "$log" || true)
gl_errors=$(grep -c 'GL error' "$log" || true)
findings=$(grep -cE '^(SUMMARY: (Address|UndefinedBehavior)Sanitizer|.*runtime error:)' "$log" || true)
growth=$(grep -E '^soak: ([0-9]+ frames after|growth not judged)' "$log" || echo "soak: no report (the run did not finish)")
echo "$growth"
echo "leaks of our own: $leaks"
echo "GL debug errors: $gl_errors"
echo "sanitizer findings: $findings"
if [ "$status" -ne 0 ] || [ "$leaks" -ne 0 ] || [ "$gl_errors" -ne 0 ] || [ "$findings" -ne 0 ]; then
  echo "the soak failed (status $status); see $log" >&2
  exit 1
fi
echo "the soak passed"
