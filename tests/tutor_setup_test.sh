#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# ./tutor on a machine where nothing is installed yet, run by a user who is not root: it names
# only what building and running need (./tutor test adds the test tools), and prints the one line
# that root runs, apt-get update included, through sudo where sudo is installed and su elsewhere.
#   tutor_setup_test.sh SOURCE_FOLDER
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A copy of the script beside the program list, and commands that make the machine look bare
# and the user ordinary.
cp "$source/tutor" "$source/CMakeLists.txt" "$work/"
mkdir "$work/fake" "$work/fake-sudo"
printf '#!/bin/sh\nexit 1\n' >"$work/fake/dpkg-query"
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || /usr/bin/id "$@"\n' >"$work/fake/id"
printf '#!/bin/sh\nexit 1\n' >"$work/fake-sudo/sudo"
chmod +x "$work"/fake/* "$work"/fake-sudo/*
plain_path=$work/fake:/usr/bin:/bin
# Where /usr/bin/sudo exists, the case without sudo cannot be shown.
[ -e /usr/bin/sudo ] && has_sudo=yes || has_sudo=no

# The root line ./tutor prints with this PATH, and its status.
root_line() {
  local output status=0
  output=$(cd "$work" && PATH=$1 bash ./tutor "${@:2}" 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "./tutor ${*:2} ended with $status: $output"
  echo "$output" | sed -n '2p'
}

start_line=$(root_line "$plain_path")
test_line=$(root_line "$plain_path" test)
sudo_line=$(root_line "$work/fake-sudo:$plain_path")

build_list=$(sed -n '/^BUILD_PACKAGES=(/,/)/p' "$work/tutor" | tr -d '()\n' | sed 's/BUILD_PACKAGES=//; s/  */ /g; s/^ //; s/ $//')
test_list=$(sed -n '/^TEST_PACKAGES=(/,/)/p' "$work/tutor" | tr -d '()\n' | sed 's/TEST_PACKAGES=//; s/  */ /g; s/^ //; s/ $//')
[ -n "$build_list" ] && [ -n "$test_list" ] || fail "the package lists were not found"

if [ "$has_sudo" = no ]; then
  [ "$start_line" = "  su -c 'apt-get update && apt-get install -y $build_list'" ] ||
    fail "./tutor without sudo: $start_line"
  [ "$test_line" = "  su -c 'apt-get update && apt-get install -y $build_list $test_list'" ] ||
    fail "./tutor test without sudo: $test_line"
fi
[ "$sudo_line" = "  sudo sh -c 'apt-get update && apt-get install -y $build_list'" ] ||
  fail "./tutor with sudo: $sudo_line"
case " $build_list " in
  *" libgtest-dev "* | *" clang "* | *" lintian "*) fail "test tools among the build packages" ;;
esac
exit $((failures > 0))
