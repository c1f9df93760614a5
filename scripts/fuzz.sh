#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# and runs each for the given number of seconds (default 60). Each target's corpus lives in
# build-fuzz/corpus/<target>/ and keeps every input that found new coverage, so each run starts
# where the last one stopped; the committed seeds in tests/fuzz/seeds/ are read as well. An input
# that fails is written to build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
scripts/install-deps.sh
shopt -s nullglob
names=()
for source in tests/fuzz/*_fuzzer.cpp; do
  names+=("$(basename "$source" .cpp)")
done
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzz targets found" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DENGINE_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${names[@]}"

for name in "${names[@]}"; do
  target="build-fuzz/fuzz/$name"
  corpus="build-fuzz/corpus/$name"
  artifacts="build-fuzz/artifacts/$name/"
  mkdir -p "$corpus" "$artifacts"
  seeds="tests/fuzz/seeds/${name%_fuzzer}"
  # Target-specific options, such as a larger input size. The targets that drive a headless GL
  # device skip libFuzzer's per-input leak check: LeakSanitizer cannot stop the driver's
  # rasteriser threads reliably mid-run. Their leaks are checked by the sanitizer suites and the
  # soak, which check at exit.
  flags=()
  [ -f "tests/fuzz/$name.flags" ] && read -r -a flags < "tests/fuzz/$name.flags"
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "${flags[@]}" "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | tail -n 12
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "$name found a fault; the input is in $artifacts" >&2; exit 1; }
done
