#!/usr/bin/env bash
# Before-and-after figures measured side by side: the frame benchmark of a baseline build and of
# this build run in turn for each scene state, then each build's draw-call benchmark and present
# pacing (where it has them), then the start-up benchmark times both renderers in the same
# rounds. Every result goes to CSV or text files in the output folder.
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

# Presents with a sync interval, on a virtual display of their own (the offscreen driver has no
# refresh), each build in turn for every round.
if [ -x "$current_dir/present_pacing" ]; then
  source "$(dirname "$0")/../scripts/virtual-display.sh"
  start_virtual_display
  for ((round = 0; round < rounds; ++round)); do
    for side in baseline current; do
      dir="${side}_dir"
      if [ -x "${!dir}/present_pacing" ]; then
        echo "== present pacing, $side, round $round"
        "${!dir}/present_pacing" --seconds=3 --intervals=0,1,2 | tee -a "$output/present_pacing_${side}.txt"
      fi
    done
  done
  stop_virtual_display
fi

echo "== start-up benchmark"
(cd "$current_dir" && ./startup_benchmark --rounds="$rounds" --baseline="$baseline_dir/engine" \
  --csv="$output/startup_summary.csv" --runs-csv="$output/startup_runs.csv")
uptime >> "$output/load.txt"
