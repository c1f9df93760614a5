#!/usr/bin/env bash
# Installs what is needed, builds, runs each fuzz target for a bounded time under
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs every CTest suite: headless suites
# through SDL's offscreen driver, windowed ones on a virtual display; last, a short soak of the
# whole scene under the sanitizers (SOAK_FRAMES frames, 300 unless set).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

scripts/fuzz.sh "${FUZZ_SECONDS:-20}"

source scripts/virtual-display.sh
start_virtual_display
trap stop_virtual_display EXIT

(cd build && ctest --output-on-failure --timeout 600 -j "$(nproc)")

scripts/soak.sh "${SOAK_FRAMES:-300}"
