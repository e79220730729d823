#!/usr/bin/env bash
# A Slurm job array over a collection: array task k converts share k of a list of files with
# reelvane-cli and writes its own JSON-lines report; `cat OUT/report-*.jsonl` joins them.
#
#   find /archive -type f \( -iname '*.rm' -o -iname '*.rmvb' -o -iname '*.ra' -o -iname '*.ram' \) \
#     -print0 > files.list
#   ids=$(scripts/cluster/slurm-array.sh --ids --share 10 --null files.list)     # 0-K
#   sbatch --array="$ids" scripts/cluster/slurm-array.sh --share 10 --null files.list /shared/out -f mp3
#
# LIST holds one path a line, or with --null one path ending with a NUL character (find -print0), so
# that any name arrives whole; empty names are skipped. Every node must see the paths and OUT under
# the same names (a shared file system). Options after OUT go to reelvane-cli. Each task runs as
# many jobs at a time as it has CPUs (--cpus-per-task).
#
# Share k is names k*S+1 to (k+1)*S of the list, S being --share: it depends on the task's own id
# alone, never on which other ids the array holds, so any set of ids can be run, gaps and all, or
# run again (only the ids that failed, say), and every name is in exactly one share. An id past the
# end of the list has nothing to do and says so. Leave LIST as it is until its array has ended: the
# shares are counted in it.
#
# Share k's report is OUT/report-C-k.jsonl, C being the list's checksum, so that the shares of
# another list never pass for these. It appears when the share is finished (until then it is
# report-C-k.jsonl.part), and running that id again then does nothing but say so: remove the report
# to convert the share once more. A killed task's re-run converts its whole share again (what it
# finished before gets a second output under the next free name).
#
# A task fails (non-zero) only when it could not do its work: bad usage, killed, crashed, or
# reelvane-cli could not start; a file of its share that fails to convert does not fail it: the
# report names that file, with the reason.
#SBATCH --job-name=reelvane
#SBATCH --cpus-per-task=2
#SBATCH --output=reelvane-%A_%a.log
set -euo pipefail

readonly max_jobs=64   # reelvane-cli's own bound on --jobs

usage() {
  echo "slurm-array.sh: $1" >&2
  echo "usage: sbatch --array=IDS $0 --share S [--null] LIST OUT [reelvane-cli options...]" >&2
  echo "       $0 --ids --share S [--null] LIST     (prints the IDS that cover LIST)" >&2
  exit 2
}

share_size=
nul=false
ids_only=false
while [ $# -gt 0 ]; do
  case $1 in
    --share) [ $# -ge 2 ] || usage "--share needs a number of files"; share_size=$2; shift 2 ;;
    --share=*) share_size=${1#*=}; shift ;;
    --null) nul=true; shift ;;
    --ids) ids_only=true; shift ;;
    --) shift; break ;;
    -?*) usage "unknown option $1" ;;
    *) break ;;
  esac
done
[[ $share_size =~ ^[1-9][0-9]{0,8}$ ]] || usage "--share S: the number of files of each task (1 or more) is needed"
if $ids_only; then
  [ $# -eq 1 ] || usage "--ids takes the LIST alone"
else
  [ $# -ge 2 ] || usage "LIST and OUT are needed"
fi
list=$1
[ -r "$list" ] && [ -f "$list" ] || usage "cannot read the list $list"

# The names of the list in order, each ending with NUL whatever the list's own form (a last name
# without its end included), empty ones left out; a line list may end its lines with CR LF, as
# reelvane-cli also reads it.
names() {
  if $nul; then
    { cat "$list"; printf '\0'; } | sed -z '/^$/d'
  else
    { cat "$list"; echo; } | sed 's/\r$//' | tr '\n' '\0' | sed -z '/^$/d'
  fi
}
total=$(names | tr -cd '\0' | wc -c)
last_id=$(( (total + share_size - 1) / share_size - 1 ))
if [ "$total" -eq 0 ]; then
  shares="the list $list names no files"
else
  shares="the list has $total files, ids 0-$last_id at $share_size a task"
fi

if $ids_only; then
  [ "$total" -gt 0 ] || usage "$shares"
  echo "0-$last_id"
  exit 0
fi
out=$2
shift 2
if [ -z "${SLURM_ARRAY_TASK_ID:-}" ]; then
  usage "run this as a Slurm array task (sbatch --array=IDS): $shares"
fi
task=$SLURM_ARRAY_TASK_ID
cli=${REELVANE_CLI:-reelvane-cli}
jobs=${SLURM_CPUS_PER_TASK:-1}
if [ "$jobs" -gt "$max_jobs" ]; then jobs=$max_jobs; fi

if [ "${SLURM_ARRAY_TASK_MAX:-}" = "$task" ] && [ "$task" -lt "$last_id" ]; then
  echo "note: $shares; this array ends at id $task, so ids $((task + 1))-$last_id are not in it" >&2
fi
first=$(( task * share_size ))
if [ "$first" -ge "$total" ]; then
  echo "id $task has nothing to do: $shares"
  exit 0
fi

mkdir -p "$out"
checksum=$(cksum < "$list" | cut -d ' ' -f 1)
report="$out/report-$checksum-$task.jsonl"
if [ -e "$report" ]; then
  echo "id $task: its share is already converted ($report); remove that report to convert it again"
  exit 0
fi

share=$(mktemp)
trap 'rm -f "$share"' EXIT
names | sed -z -n "$((first + 1)),$((first + share_size))p; $((first + share_size))q" > "$share"
count=$(tr -cd '\0' < "$share" | wc -c)
echo "id $task: files $((first + 1))-$((first + count)) of $total"

status=0
"$cli" --jobs "$jobs" --json --null --output "$out" "$@" - < "$share" > "$report.part" || status=$?
# reelvane-cli ends with 1 when a file failed and with 1 too when it could not start at all (no
# encoder); only the first wrote a line for each finished file.
if [ "$status" -eq 1 ] && [ -s "$report.part" ]; then
  failed=$(grep -cv '"status": *"Done"' "$report.part" || true)
  echo "id $task: $failed of $count files failed; $report says which and why"
elif [ "$status" -ne 0 ]; then
  echo "id $task: $cli could not convert this share (exit status $status); what it finished is in $report.part" >&2
  exit "$status"
fi
mv "$report.part" "$report"
