#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Adding a lesson as docs/ARCHITECTURE.md says: a copy of the source with a copy of factsheet in
# a folder of its own (renamed, with a menu title of its own in its description) and its name
# added to the program list, and nothing else changed. Its tutorsim shows the new lesson in
# tutorhub's menu under the next number, with another pupil's turn and stopping after it, and
# starts it when that number is pressed.
#   new_lesson_test.sh SOURCE_FOLDER [JOBS]
set -euo pipefail
source=$(cd "$1" && pwd)
jobs=${2:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The source as a fresh clone has it: the tracked files where there is a repository, else the
# folder without its build trees.
copy=$work/source
mkdir "$copy"
if git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 cp --parents -t "$copy" 2>/dev/null || true)
else
  tar -C "$source" --exclude='./build*' -cf - . | tar -C "$copy" -xf -
fi
[ -f "$copy/CMakeLists.txt" ] || { echo "FAIL: the source was not copied"; exit 1; }

# The new lesson: factsheet's folder under another name, its title its own.
cp -r "$copy/factsheet" "$copy/newsheet"
for file in "$copy"/newsheet/factsheet*; do
  mv "$file" "$copy/newsheet/newsheet${file##*/factsheet}"
done
sed -i 's/factsheet/newsheet/g; s/Factsheet/Newsheet/g' "$copy"/newsheet/*
# Its description: a title of its own, and (so that the teacher's view shows what a further
# scored lesson gets) the record's free third slot with two modes.
cat >"$copy/newsheet/newsheet_description.h" <<'EOF'
#pragma once
#include "lessonlib/lesson_description.h"

namespace tutor {

inline constexpr LessonDescription kNewsheetLesson{
    .menuTitle = "Print more facts",
    .scoreSlot = 4,
    .scoredTitle = "More facts",
    .scoredModes = {{{"Adding again", "Add"}, {"Taking away", "Take"}}},
};

}  // namespace tutor
EOF
# One line in the program list.
sed -i 's/^set(TUTOR_PROGRAMS \(.*\))$/set(TUTOR_PROGRAMS \1 newsheet)/' "$copy/CMakeLists.txt"
grep -q '^set(TUTOR_PROGRAMS .* newsheet)$' "$copy/CMakeLists.txt" ||
  fail "the program list is not one line set(TUTOR_PROGRAMS ...)"

cmake -S "$copy" -B "$work/build" -DCMAKE_BUILD_TYPE=Debug -DTUTOR_TESTS=OFF -DTUTOR_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; echo "FAIL: configure"; exit 1; }
cmake --build "$work/build" --target tutorsim -j "$jobs" >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; echo "FAIL: build"; exit 1; }
tutorsim=$work/build/bin/tutorsim

# Runs tutorhub with the keys; the screen lands in $work/screen.txt, the last line in $ended.
sim() {
  rm -rf "$work/data"
  ended=$("$tutorsim" --dir "$work/data" --keys "$1" --screen-text "$work/screen.txt" 2>&1)
}
shows() { grep -qF -- "$1" "$work/screen.txt"; }

sim 'Ann{enter}{enter}'
for line in "1. Big sums" "5. Practise my facts" "6. Print more facts" "7. Someone else's turn" \
  "8. Stop for today" "Press a number (1-8):"; do
  shows "$line" || fail "the menu does not show \"$line\""
done
shows "9." && fail "the menu shows a ninth choice"

sim 'Ann{enter}{enter}6'
[ "$ended" = "ended: keys ran out in newsheet" ] || fail "6 started no new lesson: $ended"
shows "This program makes Worksheets for" || fail "the new lesson's first screen is not shown"

sim 'Ann{enter}{enter}7'
[ "$ended" = "ended: keys ran out in tutorhub" ] && shows "Type your name" ||
  fail "7 does not ask for another pupil's name: $ended"

sim 'Ann{enter}{enter}8y'
[ "$ended" = "ended: tutorhub ended" ] || fail "8 and yes do not stop: $ended"

# The teacher's view: the fourth slot of a pupil's record (the last one free) under the new
# lesson's modes, on the screen, on paper within 80 columns, and in the export.
mkdir -p "$work/class"
printf '%-15s%-7s%s' "Room 4" "Ann" "00000000000000000000000005040000" >"$work/class/Scores.DAT"
ended=$("$tutorsim" --dir "$work/class" --keys '{f2}{enter}pye' --screen-text "$work/screen.txt" \
  --printer "$work/printed.txt" 2>&1)
shows "Add    4 of 5  M" || fail "the screen shows no row of the new lesson's modes"
grep -q "More facts" "$work/printed.txt" || fail "the printout has no heading of the new lesson"
awk '{ sub(/\r$/, "") } length > 80 { bad = 1 } END { exit bad }' "$work/printed.txt" ||
  fail "a printed line is wider than 80 columns"
grep -q '4 of 5  M' <(grep -v '^Ann' "$work/printed.txt") ||
  fail "the printout has the new lesson's result on no further line of the pupil's"
grep -q '"More facts, Adding again: problems"' "$work"/class/class-progress-*.csv ||
  fail "the export has no column of the new lesson's modes"

[ "$failures" -eq 0 ] || { echo "$failures failures"; cat "$work/screen.txt"; exit 1; }
echo "A new lesson folder and one line in the list: in the menu under 6, and started by 6"
