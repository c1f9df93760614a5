#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the CTest suites on a virtual display,
# then each fuzz target for a bounded time under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/build.sh build

# Windowed tests get their own X server; headless suites use SDL's offscreen driver.
source scripts/virtual-display.sh
start_virtual_display
trap stop_virtual_display EXIT

(cd build && ctest --output-on-failure --timeout 600 -j "$(nproc)")

scripts/fuzz.sh "${FUZZ_SECONDS:-20}"
