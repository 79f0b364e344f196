#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a build folder at once for SECONDS each, over its seeds in
# fuzz/corpus/NAME and the inputs earlier runs found (kept in the build folder, never in the
# seeds). Prints one line per target; a target that fails leaves its input in BUILD/fuzz-found.
#   fuzz/run_fuzzers.sh BUILD SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
mkdir -p "$build/fuzz-logs" "$build/fuzz-found"
names=()
pids=()
for binary in "$build"/bin/*_fuzz; do
  name=$(basename "$binary" _fuzz)
  names+=("$name")
  mkdir -p "$build/fuzz-corpus/$name"
  "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-found/$name-" \
    "$build/fuzz-corpus/$name" "fuzz/corpus/$name" >"$build/fuzz-logs/$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz-logs/$name.log")
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, no fault"
  else
    echo "fuzz $name: FAULT, see $build/fuzz-logs/$name.log and $build/fuzz-found/"
    failed=1
  fi
done
exit $failed
