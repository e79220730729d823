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
# to convert the share once more. A killed task's re-run converts only what is missing
# (reelvane-cli --skip-existing): a file it finished before is reported "Skipped", its output named,
# and an output cut short by the kill is converted again. Two names of the list that give one
# output name (the same file name but for the extension, in any folders) are converted without
# --skip-existing, so that one never passes for the other: a re-run converts those again. With
# --overwrite among the options a re-run overwrites instead.
#
# --time and --mem: --ids says on standard error which share holds the most bytes; every task ends
# its log with the --time and --mem that would fit a share like its own: its wall time and the peak
# memory of its Slurm job (the job's memory cgroup), each half as much again. Submit the largest
# share alone first and size the array from its log.
#
# REELVANE_CLI names another reelvane-cli, REELVANE_CGROUP_ROOT another cgroup root (for tests).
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

# Bytes of each share, from one listing of the whole list; nothing when a name cannot be read.
share_bytes() {
  local sizes count
  sizes=$(names | xargs -0 -r stat -L --printf '%s\n' -- 2>/dev/null || true)
  count=$(printf '%s' "$sizes" | grep -c . || true)
  [ "$count" -eq "$total" ] || return 0
  printf '%s\n' "$sizes" | awk -v size="$share_size" '{ bytes[int((NR - 1) / size)] += $1 }
    END { for (id in bytes) print id, bytes[id] }'
}

mib() { echo $(( ($1 + 1048575) / 1048576 )); }

if $ids_only; then
  [ "$total" -gt 0 ] || usage "$shares"
  echo "0-$last_id"
  largest=$(share_bytes | sort -k2,2nr -k1,1n | head -n 1)
  if [ -n "$largest" ]; then
    echo "hint: the largest share is id ${largest%% *} ($(mib "${largest#* }") MiB); submit it alone first" \
      "(--array=${largest%% *}): its log ends with the --time and --mem that fit it" >&2
  fi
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

parts=$(mktemp -d)
trap 'rm -rf "$parts"' EXIT
names | sed -z -n "$((first + 1)),$((first + share_size))p; $((first + share_size))q" > "$parts/share"
count=$(tr -cd '\0' < "$parts/share" | wc -c)
echo "id $task: files $((first + 1))-$((first + count)) of $total"

# The share in two: the names whose output name no other name of the list gives, converted with
# --skip-existing unless --overwrite is asked for, and the rest, converted as they are.
skip=--skip-existing
for option in "$@"; do [ "$option" = --overwrite ] && skip=; done
# The folders that --keep-folders-below names, as reelvane-cli reads them.
kept_roots=()
previous=
for option in "$@"; do
  case $option in
    --keep-folders-below=*) kept_roots+=("${option#*=}") ;;
    *) [ "$previous" = --keep-folders-below ] && kept_roots+=("$option") ;;
  esac
  previous=$option
done
# The name an output takes from a path, as a key: its file name without the extension, below the
# sub-folders it keeps under the deepest root of --keep-folders-below that holds it. A path whose
# part below the root has "." or ".." parts is keyed by its file name alone, which can only make
# more twins, never fewer.
output_key() {
  local base=${1##*/} root deepest= below
  for root in "${kept_roots[@]}"; do
    root=${root%/}
    case $1 in "$root"/*) [ ${#root} -gt ${#deepest} ] && deepest=$root ;; esac
  done
  below=${1#"$deepest"/}
  case /$below/ in */./* | */../*) deepest= ;; esac
  if [ -n "$deepest" ]; then key="${deepest##*/}/${below%.*}"; else key="=${base%.*}"; fi
}
declare -A seen=() twins=()
while IFS= read -r -d '' path; do
  output_key "$path"
  if [ -n "${seen[$key]:-}" ]; then twins[$key]=1; else seen[$key]=1; fi
done < <(names)
unset seen
: > "$parts/alone"
: > "$parts/twins"
while IFS= read -r -d '' path; do
  output_key "$path"
  if [ -n "${twins[$key]:-}" ]; then part=twins; else part=alone; fi
  printf '%s\0' "$path" >> "$parts/$part"
done < "$parts/share"
if [ -n "$skip" ] && [ -s "$parts/twins" ]; then
  echo "note: $(tr -cd '\0' < "$parts/twins" | wc -c) files of this share have an output name that another" \
    "name of the list gives too; they are converted without --skip-existing" >&2
fi

started=$SECONDS
: > "$report.part"
# Slurm's end of a task (scancel, the time limit) may signal this shell alone, which would wait for
# reelvane-cli to finish the share: the signal is passed on, so that reelvane-cli stops its jobs and
# removes what they were writing.
cli_pid=
signalled=false
pass_on() { signalled=true; [ -z "$cli_pid" ] || kill "-$1" "$cli_pid" 2>/dev/null || true; }
trap 'pass_on TERM' TERM
trap 'pass_on INT' INT
# reelvane-cli ends with 1 when a file failed and with 1 too when it could not start at all (no
# encoder); only the first wrote a line for each finished file.
convert() {
  local files=$1 before status=0
  shift
  [ -s "$files" ] || return 0
  before=$(wc -l < "$report.part")
  "$cli" --jobs "$jobs" --json --null --output "$out" "$@" - < "$files" >> "$report.part" &
  cli_pid=$!
  wait "$cli_pid" || status=$?
  # A signal ends the wait at once; reelvane-cli's own status comes when it has stopped.
  if $signalled; then status=0; wait "$cli_pid" || status=$?; fi
  cli_pid=
  if [ "$status" -eq 1 ] && [ "$(wc -l < "$report.part")" -gt "$before" ]; then status=0; fi
  if [ "$status" -ne 0 ]; then
    echo "id $task: $cli could not convert this share (exit status $status); what it finished is in $report.part" >&2
    exit "$status"
  fi
}
convert "$parts/alone" ${skip:+"$skip"} "$@"
convert "$parts/twins" "$@"
failed=$(grep -cv '"status": *"\(Done\|Skipped\)"' "$report.part" || true)
if [ "$failed" -gt 0 ]; then
  echo "id $task: $failed of $count files failed; $report says which and why"
fi
mv "$report.part" "$report"

# What a share like this one asks of Slurm: half as much again as it took, a minute at least.
seconds=$(( (SECONDS - started) * 3 / 2 ))
minutes=$(( seconds / 60 + 1 ))
if [ "$minutes" -ge 1440 ]; then
  time_hint=$(printf '%d-%02d:%02d:00' $((minutes / 1440)) $((minutes % 1440 / 60)) $((minutes % 60)))
else
  time_hint=$(printf '%02d:%02d:00' $((minutes / 60)) $((minutes % 60)))
fi
bytes=$({ xargs -0 -r stat -L --printf '%s\n' -- < "$parts/share" 2>/dev/null || true; } | awk '{ n += $1 } END { print n + 0 }')
job_cgroup=$(find "${REELVANE_CGROUP_ROOT:-/sys/fs/cgroup}" -maxdepth 4 -type d -name "job_${SLURM_JOB_ID:-none}" \
  2>/dev/null | head -n 1 || true)
peak=$(cat "$job_cgroup/memory.peak" "$job_cgroup/memory.max_usage_in_bytes" 2>/dev/null | head -n 1 || true)
if [[ $peak =~ ^[0-9]+$ ]]; then
  echo "id $task: $(mib "$bytes") MiB in $((SECONDS - started)) s, peak memory $(mib "$peak") MiB;" \
    "for a share like this one: --time=$time_hint --mem=$(mib $((peak * 3 / 2)))M"
else
  echo "id $task: $(mib "$bytes") MiB in $((SECONDS - started)) s; for a share like this one: --time=$time_hint" \
    "(its peak memory is not known here: sacct -j ${SLURM_JOB_ID:-JOB} -o MaxRSS shows it)"
fi
