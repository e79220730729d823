#!/usr/bin/env bash
# The conversion engine's overhead: ten short RealMedia clips converted to AVI by bare vtrans runs
# and, in turn, as one batch through the engine with the program's own pauses (360 ms before each
# read, 260 ms of full bar). Prints the engine's time per job beyond the encoder's run and the ratio
# of the whole batch to the sum of the encoder runs (their floor is near 0.6 s a job; target: at
# most 0.65 s). Usage: bench/engine_overhead.sh [REPS]   (after a build; run on an idle machine)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${1:-3}
cmake --build --preset default --target engine_bench vtrans >/dev/null
bash tests/fixtures/make_fixtures.sh build/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clips=()
for n in 0 1 2 3 4 5 6 7 8 9; do
  cp build/fixtures/rv10_320x240_1s.rm "$work/clip$n.rm"
  clips+=("$work/clip$n.rm")
done
build/bin/engine_bench "$reps" "${clips[@]}"
