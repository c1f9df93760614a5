#!/usr/bin/env bash
# Configures build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer and builds the
# targets named (every target when none is named). The one place that sanitizer build is set up,
# so every script that needs it shares the same folder and options.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-sanitize -G Ninja -DENGINE_SANITIZE=ON "${launcher[@]}" >/dev/null
if [ $# -eq 0 ]; then
  cmake --build build-sanitize --parallel "$(nproc)"
else
  cmake --build build-sanitize --parallel "$(nproc)" --target "$@"
fi
