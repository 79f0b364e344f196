#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and runs it there with the source and build trees out
# of sight: the installed layout, a lesson run headless by the installed tutorsim, --version,
# and the data folder each way a user can choose it.
#   install_tree_test.sh BUILD_FOLDER SOURCE_FOLDER VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

# The one command a user starts, tutorsim and the class server beside it, the lessons in a
# folder of their own.
commands=$(ls "$prefix/bin" | tr '\n' ' ')
[ "$commands" = "tutorhub tutorhub-server tutorsim " ] || fail "bin holds: $commands"
for lesson in colsum factdrill factsheet sumsheet factpractice; do
  [ -x "$prefix/libexec/tutorhub/$lesson" ] || fail "no lesson $lesson"
done
app=org.tutorhub.tutorhub
icons=share/icons/hicolor
for file in share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    $icons/48x48/apps/$app.png $icons/128x128/apps/$app.png $icons/256x256/apps/$app.png \
    $icons/scalable/apps/$app.svg share/man/man1/tutorhub.1.gz share/man/man1/tutorsim.1.gz \
    share/man/man5/tutorhub.conf.5.gz share/man/man8/tutorhub-server.8.gz \
    lib/systemd/system/tutorhub-server.service share/doc/tutorhub/README.md.gz \
    share/doc/tutorhub/changelog.gz share/doc/tutorhub/copyright \
    share/doc/tutorhub/screenshot-colsum.png etc/tutorhub.conf; do
  [ -s "$prefix/$file" ] || fail "missing $file"
done
changelog=$(gzip -dc "$prefix/share/doc/tutorhub/changelog.gz" | head -1)
[ "$changelog" = "tutorhub ($version) unstable; urgency=medium" ] ||
  fail "the changelog starts: $changelog"
grep -qx "Exec=tutorhub" "$prefix/share/applications/$app.desktop" ||
  fail "the menu entry starts something else"
# The printing module the programs load at their first print job, with its libraries at hand.
module=$prefix/libexec/tutorhub/libtutor_printout.so
if [ ! -f "$module" ]; then
  fail "no printing module"
elif ldd "$module" | grep -q "not found"; then
  fail "the printing module lacks libraries: $(ldd "$module" | grep "not found")"
fi
for program in "$prefix"/bin/* "$prefix"/libexec/tutorhub/*; do
  if readelf -d "$program" | grep -E 'R(UN)?PATH' | grep -qE "$source|$build"; then
    fail "$program looks for libraries in the source or build tree"
  fi
done

# Everything below runs with the source and build trees hidden, where the system allows it.
cat >"$work/run.sh" <<'RUN'
set -u
prefix=$1 work=$2 version=$3 failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cd "$work"
mkdir -p home data class

"$prefix/bin/tutorsim" --program colsum --pupil Ann --key Ann --keys "3235{enter}34" \
  --random 0.568,0.275 --dir data --screen-text screen.txt >sim.out 2>&1 ||
  fail "tutorsim: $(cat sim.out)"
grep -q "Add the hundreds column." screen.txt 2>/dev/null ||
  fail "the lesson did not reach its third column"

for line in "bin/tutorhub:tutorhub $version" "libexec/tutorhub/colsum:colsum (tutorhub) $version" \
    "bin/tutorsim:tutorsim (tutorhub) $version"; do
  program=${line%%:*}
  [ "$("$prefix/$program" --version)" = "${line#*:}" ] || fail "$program --version"
done

# Every help fits a terminal of 80 columns.
for program in bin/tutorhub bin/tutorsim libexec/tutorhub/colsum; do
  wide=$("$prefix/$program" --help 2>&1 | awk 'length > 80')
  [ -z "$wide" ] || fail "$program --help has lines wider than 80 columns: $wide"
done

# The data folder a start would use, as --help tells it.
check_folder() {
  local expected=$1 got
  shift
  got=$(env -u XDG_DATA_HOME -u TUTORHUB_DIR "$@" "$prefix/bin/tutorhub" --help |
    sed -n 's/^Data folder now: //p')
  [ "$got" = "$expected" ] || fail "with $*: data folder $got, not $expected"
}
if [ -e /etc/tutorhub.conf ]; then
  echo "note: /etc/tutorhub.conf exists here, so the user's own folder is not checked"
else
  check_folder "$work/home/.local/share/tutorhub" HOME="$work/home"
  check_folder "$work/xdg/tutorhub" HOME="$work/home" XDG_DATA_HOME="$work/xdg"
fi
check_folder "$work/class" HOME="$work/home" XDG_DATA_HOME="$work/xdg" TUTORHUB_DIR="$work/class"

# A class folder that is not there stops the program before it opens a window.
if TUTORHUB_DIR="$work/gone" "$prefix/libexec/tutorhub/colsum" >err.txt 2>&1; then
  fail "colsum started with a missing class folder"
fi
grep -q "the data folder $work/gone (from TUTORHUB_DIR) is not there" err.txt ||
  fail "colsum said: $(cat err.txt)"
"$prefix/bin/tutorhub" --dir >/dev/null 2>&1
[ $? -eq 2 ] || fail "--dir without a folder is not a usage error"
exit $((failures > 0))
RUN

run="bash '$work/run.sh' '$prefix' '$work' '$version'"
hide="mount -t tmpfs none '$source' && { mount -t tmpfs none '$build' 2>/dev/null; true; } &&
  [ ! -e '$source/CMakeLists.txt' ] && [ ! -e '$build/CMakeCache.txt' ] && exec $run"
if unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c "$hide" || failures=$((failures + 1))
else
  echo "note: no mount namespace here; the source tree stays in sight"
  sh -c "$run" || failures=$((failures + 1))
fi

# With its printing module gone an installed program says so at its first printout, and never
# borrows the build tree's copy, which is in sight here. Printouts are made in the window: the
# lesson runs under a private X server and gets its keys from xdotool.
rm -f "$module"
no_module=$work/no-module
mkdir -p "$no_module"
exec 3>"$no_module/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$no_module/xvfb.log" 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$no_module/display" ] && break
  sleep 0.05
done
if [ -s "$no_module/display" ]; then
  display=:$(head -n 1 "$no_module/display")
  DISPLAY=$display ASAN_OPTIONS=detect_leaks=0 "$prefix/libexec/tutorhub/factsheet" \
    --dir "$no_module" --printer-queue none >"$no_module/out.txt" 2>&1 &
  lesson=$!
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --pid "$lesson" | head -n 1)
  # The start screen's Space, the first worksheet, the confirming Space.
  for key in space 1 space; do
    sleep 1
    DISPLAY=$display xdotool key --window "$window" "$key" 2>/dev/null || true
  done
  for _ in $(seq 100); do
    kill -0 "$lesson" 2>/dev/null || break
    sleep 0.1
  done
  kill "$lesson" 2>/dev/null || true
  wait "$lesson" 2>/dev/null || true
  missing="factsheet: printer: the printing module libtutor_printout.so is missing"
  grep -qF "$missing (looked in $prefix/libexec/tutorhub" "$no_module/out.txt" ||
    fail "without the module the lesson said: $(cat "$no_module/out.txt")"
  ! grep -qF "$build" "$no_module/out.txt" || fail "without the module it looked in the build tree"
else
  fail "no X server for the window: $(cat "$no_module/xvfb.log")"
fi
kill "$xvfb" 2>/dev/null || true
exit $((failures > 0))
