#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures tutorhub in its window under a private X server, and in the same run a bare SDL2
# window of the same size (bench/bare_window/bare_window.cpp) as the yardstick: first mapped and
# first painted window (bench/window_probe/, which reads the window through shared memory so
# that its looking does not slow the X server down), peak memory (VmHWM) after the first paint
# and the idle spell, and the CPU used while tutorhub waits for the pupil's name. tutorhub runs
# twice each time: as a pupil gets it, reading its name screen aloud, and with speech off
# (TUTOR_SPEECH=off). Every program gets SDL's dummy audio device, so that speech is made and
# mixed here too. Each figure is the median of the runs, and the script says whether it meets
# its goal:
#   first paint within 1.1 x the bare window's; peak memory within 2 x with speech and within
#   1.5 x without; idle CPU under 0.2 % of a core without speech and under 1 % with it.
# With -s it also shows when each program reached the stages of its start (SDL's init, the
# display mode, the window, its surface, the show, the first update; bench/window_probe/
# sdl_stages.c), to find where a slow first paint spends its time.
# It exits 0 when every goal is met, 1 when one is missed, 2 when it cannot measure.
#   bench/measure_window.sh [-n RUNS] [-i IDLE_SECONDS] [-o PICTURE.png] [-s]
# BUILD_DIR (default build) is the Release build folder it builds tutorhub in.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
runs=9
idle_seconds=5
picture=
stages=
while getopts "n:i:o:s" option; do
  case $option in
    n) runs=$OPTARG ;;
    i) idle_seconds=$OPTARG ;;
    o) picture=$OPTARG ;;
    s) stages=yes ;;
    *)
      echo "usage: bench/measure_window.sh [-n RUNS] [-i IDLE_SECONDS] [-o PICTURE.png] [-s]" >&2
      exit 2
      ;;
  esac
done

for tool in Xvfb pkg-config; do
  command -v "$tool" >/dev/null || {
    echo "measure_window.sh: needs $tool (Debian packages xvfb, pkg-config, libsdl2-dev)" >&2
    exit 2
  }
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

build_log="$work/build.log"
# shellcheck disable=SC2046
{ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTUTOR_SANITIZE=OFF -DTUTOR_TESTS=OFF \
    -DTUTOR_BENCH=OFF &&
  cmake --build "$build_dir" -j "${TUTOR_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target tutorhub &&
  c++ -O2 -o "$work/bare_window" bench/bare_window/bare_window.cpp $(pkg-config --cflags --libs sdl2) &&
  c++ -O2 -std=c++17 -o "$work/window_probe" bench/window_probe/window_probe.cpp \
    $(pkg-config --cflags --libs x11 xext) &&
  cc -O2 -shared -fPIC -o "$work/sdl_stages.so" bench/window_probe/sdl_stages.c \
    $(pkg-config --cflags sdl2) -ldl; } >"$build_log" 2>&1 || {
  cat "$build_log" >&2
  exit 2
}
hub=$(cd "$build_dir/bin" && pwd)/tutorhub

# A private X server on a display it picks itself.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
exec 3>&-
[ -s "$work/display" ] || {
  echo "measure_window.sh: Xvfb did not start: $(cat "$work/xvfb.log")" >&2
  exit 2
}
export DISPLAY=:$(head -n 1 "$work/display")
export SDL_AUDIODRIVER=dummy
ticks_per_second=$(getconf CLK_TCK)

# cpu_ticks PID: the user and system time the process has used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# measure NAME PROGRAM [ARGUMENTS...]: one run, appending "NAME FIGURE VALUE" lines to figures.
measure() {
  local name=$1
  shift
  local probe before after
  local preload=()
  [ -n "$stages" ] && preload=(env "LD_PRELOAD=$work/sdl_stages.so")
  probe=$("$work/window_probe" 20 "${preload[@]}" "$@" 2>"$work/stderr-$name") || {
    cat "$work/stderr-$name" >&2
    echo "measure_window.sh: $name showed no window" >&2
    exit 2
  }
  program_pid=$(awk '$1 == "pid" { print $2 }' <<<"$probe")
  awk -v name="$name" '$1 != "pid" { print name, $1, $2 }' <<<"$probe" >>"$work/figures"
  sleep 1
  before=$(cpu_ticks "$program_pid")
  sleep "$idle_seconds"
  after=$(cpu_ticks "$program_pid")
  awk -v name="$name" -v ticks=$((after - before)) -v hz="$ticks_per_second" -v s="$idle_seconds" \
    'BEGIN { printf "%s idle_cpu_%% %.3f\n", name, 100 * ticks / hz / s }' >>"$work/figures"
  awk -v name="$name" '$1 == "VmHWM:" { printf "%s hwm_MB %.1f\n", name, $2 / 1024 }' \
    "/proc/$program_pid/status" >>"$work/figures"
  if [ -n "$picture" ] && [ "$name" = tutorhub ]; then
    import -window root "$picture" 2>/dev/null || echo "note: no picture taken" >&2
  fi
  kill "$program_pid"
  program_pid=
  awk -v name="$name" '$1 == "stage" { print name, $2, $4 }' "$work/stderr-$name" >>"$work/figures"
}

: >"$work/figures"
for run in $(seq "$runs"); do
  mkdir -p "$work/scores-$run"
  measure bare "$work/bare_window"
  measure tutorhub "$hub" --dir "$work/scores-$run"
  measure silent env TUTOR_SPEECH=off "$hub" --dir "$work/scores-$run"
done

median() {
  awk -v name="$1" -v figure="$2" '$1 == name && $2 == figure { print $3 }' "$work/figures" |
    sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
      else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

missed=0
# verdict TEXT VALUE LIMIT [under]: says whether VALUE is within LIMIT (or under it).
verdict() {
  if awk -v v="$2" -v limit="$3" -v under="${4:-}" \
    'BEGIN { exit !(v != "-" && (under ? v < limit : v <= limit)) }'; then
    echo "$1: meets the goal"
  else
    echo "$1: MISSES the goal"
    missed=1
  fi
}

echo "Medians of $runs runs (idle spell $idle_seconds s):"
printf '  %-11s %-9s %-14s %s\n' "" tutorhub "speech off" "bare window"
for figure in map_ms paint_ms hwm_MB idle_cpu_%; do
  printf '  %-11s %-9s %-14s %s\n' "$figure" "$(median tutorhub "$figure")" \
    "$(median silent "$figure")" "$(median bare "$figure")"
done
if [ -n "$stages" ]; then
  echo "Stages of the start, ms from the program's start to the end of each call (medians):"
  for figure in loaded SDL_Init SDL_InitSubSystem SDL_GetCurrentDisplayMode SDL_CreateWindow \
    SDL_GetWindowSurface SDL_ShowWindow SDL_UpdateWindowSurface SDL_UpdateWindowSurfaceRects \
    SDL_OpenAudioDevice; do
    printf '  %-28s %-9s %-14s %s\n' "$figure" "$(median tutorhub "$figure")" \
      "$(median silent "$figure")" "$(median bare "$figure")"
  done
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
paint=$(ratio "$(median tutorhub paint_ms)" "$(median bare paint_ms)")
memory=$(ratio "$(median tutorhub hwm_MB)" "$(median bare hwm_MB)")
silent_memory=$(ratio "$(median silent hwm_MB)" "$(median bare hwm_MB)")
cpu=$(median tutorhub idle_cpu_%)
silent_cpu=$(median silent idle_cpu_%)
verdict "first paint $paint x the bare window's (goal 1.1 x)" "$paint" 1.1
verdict "peak memory $memory x the bare window's, reading aloud (goal 2 x)" "$memory" 2
verdict "peak memory $silent_memory x the bare window's, speech off (goal 1.5 x)" \
  "$silent_memory" 1.5
verdict "idle CPU $cpu % of a core, reading aloud (goal under 1 %)" "$cpu" 1 under
verdict "idle CPU $silent_cpu % of a core, speech off (goal under 0.2 %)" "$silent_cpu" 0.2 under
exit "$missed"
