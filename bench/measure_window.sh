#!/usr/bin/env bash
# Measures tutorhub in its window under a private X server: first mapped and first painted
# window, peak memory and idle CPU while it waits for the pupil's name. Goals: first paint
# within 100 ms, peak RSS under 16 MB, idle CPU under 0.2 % of a core.
#   bench/measure_window.sh [MEASURE OPTIONS]     e.g. bench/measure_window.sh -n 5 -o /tmp/hub.png
# BUILD_DIR (default build) is the Release build folder; MEASURE_WINDOW the measuring script.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
measure=${MEASURE_WINDOW:-../shared/tools/measure-window.sh}
[ -f "$measure" ] || { echo "measure_window.sh: $measure not found (set MEASURE_WINDOW)" >&2; exit 2; }

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build_log="$data/build.log"
{ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTUTOR_SANITIZE=OFF -DTUTOR_TESTS=OFF \
    -DTUTOR_BENCH=OFF &&
  cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target tutorhub; } >"$build_log" 2>&1 ||
  { cat "$build_log" >&2; exit 1; }
mkdir "$data/scores"
program=$(cd "$build_dir/bin" && pwd)/tutorhub
bash "$measure" -s "$program" "$@" -- "$program" --dir "$data/scores"
