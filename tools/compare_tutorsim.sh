#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a fixed set of tutorsim runs (every program, every option of the tutors, printing,
# restarts, the menu's ways out) with two tutorsim builds, and compares everything each run
# wrote, byte for byte: the screen's text and picture, the sounds with their times, the printer's
# stream, the data folder and what tutorsim printed. Without --speech reading aloud is off, so
# this shows that a change to reading aloud leaves every screen, sound and time as it was.
#
#   tools/compare_tutorsim.sh OLD_TUTORSIM NEW_TUTORSIM [WORK_FOLDER]
#
# Exit status: 0 when every run wrote the same, 1 when one differs (named on standard output).
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 OLD_TUTORSIM NEW_TUTORSIM [WORK_FOLDER]" >&2
  exit 2
fi
old=$1
new=$2
work=${3:-$(mktemp -d)}
mkdir -p "$work"

# name|program|keys|random values (empty: seeded from --seed 7)
runs='
hub-menu|tutorhub|Ann{enter}{enter}|
hub-stop|tutorhub|Ann{enter}{enter}6y|
hub-stop-no|tutorhub|Ann{enter}Room4{enter}6n5|
hub-teacher|tutorhub|Ann{enter}{enter}{f2}{down}{pgdn}{esc}|
hub-start-colsum|tutorhub|Bo{enter}{enter}1|
colsum-demonstration|colsum|3213{enter}   |0.345,0.278,0.9,0.1,0.2,0.3,0.4,0.5
colsum-demonstration-5x3|colsum|5311{enter} |0.98765,0.87654,0.76543
colsum-examples|colsum|3223{enter}13x9 2468 4422  |
colsum-step-by-step|colsum|3233{enter}123 999 456 {esc}|
colsum-answers-only|colsum|2243{enter}12{enter}99{enter}{esc}17{enter}|
colsum-results-again|colsum|2213{enter}   1|
colsum-results-menu|colsum|2213{enter}   2|
factdrill-demonstration|factdrill|12{enter}  |0.6,0.4,0.2,0.2
factdrill-examples|factdrill|23{enter}12 99 19 1 |
factdrill-examples-misses|factdrill|23{enter}9999 33 99 |0.8,0.5,0.1,0.1
factdrill-do-it-yourself|factdrill|33{enter}12 8 18 4|
factdrill-speed-drill|factdrill|410{enter}12345678901121314|
factdrill-results|factdrill|33{enter}1 2 3 4|
factsheet-addition|factsheet| 1 |
factsheet-subtraction|factsheet| 2 {esc}2 |
factsheet-menu|factsheet| 3|
sumsheet-print|sumsheet| 326{enter}y |
sumsheet-no|sumsheet| 2311n{esc}426{enter}y |
'

echo "$runs" | while IFS='|' read -r name program keys random; do
  [ -n "$name" ] || continue
  for side in old new; do
    eval "sim=\$$side"
    dir="$work/$side/$name"
    rm -rf "$dir"
    mkdir -p "$dir/data"
    set -- --program "$program" --keys "$keys" --dir "$dir/data" --seed 7 \
      --screen-text "$dir/screen.txt" --screen-png "$dir/screen.png" \
      --sounds "$dir/sounds.txt" --printer "$dir/printer.prn"
    [ -n "$random" ] && set -- "$@" --random "$random"
    "$sim" "$@" >"$dir/output.txt" 2>&1
    echo "status $?" >>"$dir/output.txt"
  done
  if diff -r "$work/old/$name" "$work/new/$name" >/dev/null; then
    echo "same: $name"
  else
    echo "DIFFERENT: $name"
    diff -r "$work/old/$name" "$work/new/$name" | head -20
  fi
done | tee "$work/report.txt"
runsCount=$(grep -c '^same: \|^DIFFERENT: ' "$work/report.txt")
different=$(grep -c '^DIFFERENT: ' "$work/report.txt")
echo "the same: $((runsCount - different)) of $runsCount runs"
[ "$different" -eq 0 ]
