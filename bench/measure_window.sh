#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures tutorhub in its window under a private X server, and in the same run a bare SDL2
# window (bench/bare_window/bare_window.cpp) as the yardstick: first mapped and first painted
# window, peak memory, and idle CPU while tutorhub waits for the pupil's name. Goals: first paint
# within 1.25 x the bare window's, peak memory within 1.5 x, idle CPU under 0.2 % of a core.
#   bench/measure_window.sh [MEASURE OPTIONS]     e.g. bench/measure_window.sh -n 5 -o /tmp/hub.png
# The options go to both runs, but -o (the window's picture) to tutorhub's alone. BUILD_DIR
# (default build) is the Release build folder; MEASURE_WINDOW the measuring script.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
measure=${MEASURE_WINDOW:-../shared/tools/measure-window.sh}
if [ ! -f "$measure" ]; then
  echo "measure_window.sh: $measure not found (set MEASURE_WINDOW)" >&2
  exit 2
fi

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
build_log="$data/build.log"
bare="$data/bare_window"
# shellcheck disable=SC2046
{ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTUTOR_SANITIZE=OFF -DTUTOR_TESTS=OFF \
    -DTUTOR_BENCH=OFF &&
  cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target tutorhub &&
  c++ -O2 -o "$bare" bench/bare_window/bare_window.cpp $(pkg-config --cflags --libs sdl2); } \
  >"$build_log" 2>&1 || { cat "$build_log" >&2; exit 1; }
mkdir "$data/scores"
program=$(cd "$build_dir/bin" && pwd)/tutorhub

options=("$@")
bare_options=()
for ((i = 0; i < ${#options[@]}; ++i)); do
  if [ "${options[i]}" = -o ]; then
    ((++i))
  else
    bare_options+=("${options[i]}")
  fi
done

# The median of one figure from the measuring script's summary.
median() { awk -v figure="$1" '$1 == figure && NF == 3 { print $2 }' "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "== bare SDL2 window"
bash "$measure" "${bare_options[@]}" -- "$bare" | tee "$data/bare.txt"
echo "== tutorhub"
bash "$measure" -s "$program" "${options[@]}" -- "$program" --dir "$data/scores" |
  tee "$data/hub.txt"

echo "== tutorhub against the bare window (medians)"
for figure in paint_ms hwm_MB; do
  hub=$(median "$figure" "$data/hub.txt")
  yardstick=$(median "$figure" "$data/bare.txt")
  echo "$figure: tutorhub $hub, bare window $yardstick: $(ratio "$hub" "$yardstick") x"
done
echo "idle_cpu_%: tutorhub $(median idle_cpu_% "$data/hub.txt")"
