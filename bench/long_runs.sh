#!/usr/bin/env bash
# Long runs without leaks: the window program (offscreen) converts a batch of 300 short jobs with
# the tests' scripted encoder, then adds three video files and clears the list 200 times, and prints its
# memory, open descriptors, threads and child processes along the way. Targets: memory grows by
# less than 5 MiB after the warm-up; descriptors, threads and children come back to where they were.
# Usage: bench/long_runs.sh   (after a build)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target long_runs scripted_encoder >/dev/null
bash tests/fixtures/make_fixtures.sh build/fixtures
QT_QPA_PLATFORM=offscreen build/bin/long_runs build/tests/support/scripted_encoder \
  build/fixtures/rv10_320x240.rm build/fixtures/clip.mov build/fixtures/rv20_640x360.rm
