#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every file of the repository that is code, build rules, art, a man page or a setting names its
# licence in its first lines, so that a file copied out alone still says under which terms.
# Documents (COPYING, the Markdown, the DEP-5 copyright), binary files, data without comments
# (JSON, the web app manifest), the fuzz seeds and the golden pages of the tests are left out.
#   licence_lines_test.sh SOURCE_FOLDER
set -euo pipefail
source=$(cd "$1" && pwd)
if ! git -C "$source" rev-parse --show-toplevel >/dev/null 2>&1; then
  echo "not a git repository: the tracked files are not known"
  exit 77
fi
missing=0
while IFS= read -r -d '' file; do
  case "$file" in
    COPYING | *.md | packaging/copyright | fuzz/corpus/* | tests/pages/* | *.json | *.webmanifest) continue ;;
  esac
  [ -f "$source/$file" ] || continue       # deleted, not yet committed
  grep -qI . "$source/$file" || continue   # binary or empty
  if ! head -n 3 "$source/$file" | grep -q "SPDX-License-Identifier: "; then
    echo "no licence line: $file"
    missing=$((missing + 1))
  fi
done < <(git -C "$source" ls-files -z)
exit $((missing > 0))
