#!/usr/bin/env bash
# Installs what is needed, builds, runs each fuzz target for a bounded time under
# AddressSanitizer and UndefinedBehaviorSanitizer, runs the layer's conformance suites (the misuse
# table among them) under the same sanitizers, then runs every CTest suite: headless suites
# through SDL's offscreen driver, windowed ones on a virtual display; last, a short soak of the
# whole scene under the sanitizers (SOAK_FRAMES frames, 300 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

sanitized_suites=(d3d11_tests d3d11_stage_tests d3d11_bytecode_conformance_tests hlsl_tests d3d11_deferred_tests win32_kernel_tests win32_text_tests win32_gdi_tests
                  win32_uniscribe_tests common_tests msvc_crt_tests)
scripts/build-sanitize.sh "${sanitized_suites[@]}"
for suite in "${sanitized_suites[@]}"; do
  echo "running $suite under AddressSanitizer and UndefinedBehaviorSanitizer"
  (source scripts/sanitizer-env.sh && cd build-sanitize/bin &&
    ENGINE_SOURCE_DIR="$OLDPWD" SDL_VIDEODRIVER=offscreen "./$suite" --gtest_brief=1)
done

source scripts/virtual-display.sh
start_virtual_display
trap stop_virtual_display EXIT

(cd build && ctest --output-on-failure --timeout 600 -j "$(nproc)")

scripts/soak.sh "${SOAK_FRAMES:-300}"
