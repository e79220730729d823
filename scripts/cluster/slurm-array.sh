#!/usr/bin/env bash
# A Slurm job array over a collection: each array task converts its share of a list of files with
# reelvane-cli and writes its own JSON-lines report; `cat OUT/report-*.jsonl` joins them.
#
#   find /archive -iname '*.rm*' > files.txt
#   sbatch --array=0-15 scripts/cluster/slurm-array.sh files.txt /shared/out -f mp3
#
# LIST holds one path a line; every node must see the paths and OUT under the same names (a shared
# file system). Options after OUT go to reelvane-cli. Each task runs as many jobs at a time as it
# has CPUs (--cpus-per-task). Task k of n takes lines k, k+n, k+2n, ... of the list, so the shares
# are about equal and no file is in two of them.
#SBATCH --job-name=reelvane
#SBATCH --cpus-per-task=2
#SBATCH --output=reelvane-%A_%a.log
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: sbatch --array=0-N $0 LIST OUT [reelvane-cli options...]" >&2
  exit 2
fi
list=$1
out=$2
shift 2
cli=${REELVANE_CLI:-reelvane-cli}
task=${SLURM_ARRAY_TASK_ID:?run this as a Slurm array task (sbatch --array)}
count=${SLURM_ARRAY_TASK_COUNT:?run this as a Slurm array task (sbatch --array)}
share=$(( task - ${SLURM_ARRAY_TASK_MIN:-0} ))
jobs=${SLURM_CPUS_PER_TASK:-1}

mkdir -p "$out"
report="$out/report-${SLURM_ARRAY_JOB_ID:-local}-$task.jsonl"
files=$(awk -v n="$count" -v k="$share" 'NF { if (i++ % n == k) print }' "$list")
if [ -z "$files" ]; then
  # More tasks than files: this one has nothing to do.
  : > "$report"
  exit 0
fi
printf '%s\n' "$files" | "$cli" --jobs "$jobs" --json --output "$out" "$@" - > "$report"
