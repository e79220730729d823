#!/usr/bin/env bash
# How long a preview takes: the still of the samples' 560x320 RealVideo (.rmvb) as the default AVI
# format with "640 x 480" and the letterbox frames it, from the core's calls to the engine's report,
# on two cores (taskset -c 0,1). Prints each time and the median (target: under one second).
# Usage: bench/preview.sh [REPS]   (after a build; run on an idle machine)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-9}
sample=${SAMPLES:-../shared/samples}/mimetype_rmvb_full.rmvb
[ -f "$sample" ] || { echo "no sample at $sample" >&2; exit 2; }
cmake --build --preset default --target preview_bench vtrans >/dev/null
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
taskset -c 0,1 build/bin/preview_bench "$reps" "$(realpath "$sample")" "560 x 320" "00:00:05" \
  "AVI - Audio Video Interleave (*.avi)" "640 x 480"
