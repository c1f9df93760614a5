#!/usr/bin/env bash
# Before-and-after figures measured side by side: the frame benchmark of a baseline build and of
# this build run in turn for each scene state, then each build's draw-call benchmark (where it has
# one), then the start-up benchmark times both renderers in the same rounds. Every result goes
# to CSV files in the output folder.
#
#   bench/side_by_side.sh <baseline build/bin> [build/bin] [output folder] [frames] [rounds]
set -euo pipefail

baseline_dir=$(realpath "${1:?the baseline build/bin folder}")
current_dir=$(realpath "${2:-build/bin}")
output=$(realpath -m "${3:-bench-results}")
frames="${4:-100}"
rounds="${5:-5}"
mkdir -p "$output"
# Both builds share the machine with whatever else runs: the load is kept beside the figures.
uptime > "$output/load.txt"

for state in default glow edges both; do
  for side in baseline current; do
    dir="${side}_dir"
    echo "== frame benchmark, $side, $state"
    (cd "${!dir}" && ./frame_benchmark --states="$state" --frames="$frames" \
      --csv="$output/frame_${side}_${state}.csv" --frames-csv="$output/frames_${side}_${state}.csv")
  done
done

# The draw-call benchmark compares each build's layer with the raw GL floor in the same run.
for side in baseline current; do
  dir="${side}_dir"
  if [ -x "${!dir}/draw_call_benchmark" ]; then
    echo "== draw-call benchmark, $side"
    (cd "${!dir}" && ./draw_call_benchmark --rounds="$rounds" --csv="$output/draw_calls_${side}.csv")
  fi
done

echo "== start-up benchmark"
(cd "$current_dir" && ./startup_benchmark --rounds="$rounds" --baseline="$baseline_dir/engine" \
  --csv="$output/startup_summary.csv" --runs-csv="$output/startup_runs.csv")
uptime >> "$output/load.txt"
