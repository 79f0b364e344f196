#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The versions builds get from their commits, ordered as dpkg orders them: a release tag gives
# the plain version, each later commit a version after the one before, a commit before a release
# a version before that release, and a folder without a repository of its own the plain version.
#   version_order_test.sh SOURCE_FOLDER
set -euo pipefail
script=$(cd "$1" && pwd)/cmake/version.cmake
for tool in git dpkg; do
  command -v "$tool" >/dev/null || { echo "not installed: $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
repo=$work/repo
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

version() { cmake -DBASE="$1" -DSOURCE_DIR="${2:-$repo}" -P "$script"; }
in_repo() {
  git -C "$repo" -c user.name=Tester -c user.email=tester@example.org -c commit.gpgsign=false \
    -c tag.gpgSign=false "$@"
}
# Commits of one second, so that only the count can tell them apart.
commit() {
  echo "$1" >>"$repo/NEWS"
  in_repo add NEWS
  GIT_COMMITTER_DATE="2026-12-21T10:00:00Z" GIT_AUTHOR_DATE="2026-12-21T10:00:00Z" \
    in_repo commit -q -m "$1"
}
sorts() {
  dpkg --compare-versions "$1" lt "$2" || fail "$1 does not sort before $2"
}

mkdir -p "$repo/part"
[ "$(version 1.1.0)" = 1.1.0 ] || fail "a folder without a repository: $(version 1.1.0)"
git init -q "$repo"
[ "$(version 1.1.0)" = 1.1.0 ] || fail "a repository without commits: $(version 1.1.0)"

commit "1.0.0 released"
in_repo tag v1.0.0
[ "$(version 1.0.0)" = 1.0.0 ] || fail "the release commit: $(version 1.0.0)"

commit "work towards 1.1.0"
first=$(version 1.1.0)
[[ $first =~ ^1\.1\.0~git20261221\.1\.[0-9a-f]{7}$ ]] || fail "the form of $first"
[ "$(version 1.1.0 "$repo/part")" = 1.1.0 ] ||
  fail "a folder inside another's repository: $(version 1.1.0 "$repo/part")"
commit "more work"
second=$(version 1.1.0)
sorts 1.0.0 "$first"
sorts "$first" "$second"
sorts "$second" 1.1.0

in_repo tag v1.1.0
[ "$(version 1.1.0)" = 1.1.0 ] || fail "the 1.1.0 release commit: $(version 1.1.0)"
commit "a fix after 1.1.0"
after=$(version 1.1.0)
sorts 1.1.0 "$after"
sorts "$after" 1.1.1~git20261221.1.0000000

echo "versions: $first, $second, 1.1.0, $after"
exit $((failures > 0))
