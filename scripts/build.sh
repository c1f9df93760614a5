#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given first); further arguments go to CMake.
# BUILD_TARGETS names the targets to build (space-separated); without it everything is built.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -G Ninja "$@"
targets=()
for target in ${BUILD_TARGETS:-}; do targets+=(--target "$target"); done
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
