#!/usr/bin/env bash
# scripts/soak.sh [FRAMES]: runs the whole scene headless on the test clock for FRAMES frames (300
# unless given) under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, with the
# Direct3D debug layer forced on (D3D11_GL_FORCE_DEBUG=1, so every GL error is reported naming its
# Direct3D call), while every control-panel checkbox is clicked in turn and the
# camera moves. Reports leaks of our own (the system D-Bus library's one-time allocation is
# suppressed), GL debug errors and resident-memory growth between the first and the last tenth
# of the run; fails on any leak, any GL error, a sanitizer finding, or growth of 1 % or more.
# The full output is kept in build-sanitize/soak.log.
set -euo pipefail
cd "$(dirname "$0")/.."

frames="${1:-300}"
scripts/install-deps.sh
scripts/build-sanitize.sh scene_soak >/dev/null

log="$PWD/build-sanitize/soak.log"
# The GL driver is loaded and unloaded at run time (glvnd, SDL's EGL loader); once unloaded, what
# its globals still held looks leaked to LeakSanitizer. Loaded first, the libraries stay mapped
# to the end, so only real leaks are reported.
multiarch="$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)"
preload=()
for library in "/usr/lib/$multiarch/libEGL.so.1" "/usr/lib/$multiarch/libEGL_mesa.so.0" \
  "/usr/lib/$multiarch/libGLX_mesa.so.0" "/usr/lib/$multiarch/dri/swrast_dri.so"; do
  [ -e "$library" ] && preload+=("$library")
done
# A small quarantine (freed blocks ASan holds back to catch use after free) fills early in the
# warm-up; the default 256 MiB would fill over the whole run and show as growth.
asan_options="detect_leaks=1:verify_asan_link_order=0:quarantine_size_mb=1"
status=0
(
  cd build-sanitize/bin
  SDL_VIDEODRIVER=offscreen D3D11_GL_FORCE_DEBUG=1 SOAK_FRAMES="$frames" ASAN_OPTIONS="$asan_options" \
    LSAN_OPTIONS="suppressions=$PWD/../../tests/soak/lsan.supp:print_suppressions=0" \
    LD_PRELOAD="${preload[*]}" ./scene_soak
) >"$log" 2>&1 || status=$?

leaks=$(grep -cE '^(Direct|Indirect) leak of' "$log" || true)
gl_errors=$(grep -c 'GL error' "$log" || true)
findings=$(grep -cE '^(SUMMARY: (Address|UndefinedBehavior)Sanitizer|.*runtime error:)' "$log" || true)
growth=$(grep -E '^soak: [0-9]+ frames after' "$log" || echo "soak: no report (the run did not finish)")
echo "$growth"
echo "leaks of our own: $leaks"
echo "GL debug errors: $gl_errors"
echo "sanitizer findings: $findings"
if [ "$status" -ne 0 ] || [ "$leaks" -ne 0 ] || [ "$gl_errors" -ne 0 ] || [ "$findings" -ne 0 ]; then
  echo "the soak failed (status $status); see $log" >&2
  exit 1
fi
echo "the soak passed"
