#!/usr/bin/env bash
# A program outside the tree builds against the toolkit in both usual ways and
# runs: after `cmake --install` of a build without tests, through
# find_package(Corvix), and through add_subdirectory of the checkout.
# Usage: test_outside_project.sh BUILD_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$1" || exit 1
work=$(mktemp -d "$PWD/outside_project.XXXXXX")
trap 'rm -rf "$work"' EXIT
toolchain="$root/cmake/mingw-i686.cmake"
fail=0
step() { echo "== $*"; }
run() { "$@" >"$work/log" 2>&1 || { echo "FAIL: $*"; tail -30 "$work/log"; fail=1; return 1; }; }

step "library alone, tests off: configure, build, install"
run cmake -S "$root" -B "$work/lib" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCORVIX_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" &&
  { # With tests off nothing looks for Wine or builds GoogleTest.
    ! grep -q '^CORVIX_WINE' "$work/lib/CMakeCache.txt" && [ ! -d "$work/lib/googletest" ] ||
      { echo "FAIL: a build without tests still uses Wine or GoogleTest"; fail=1; }; } &&
  run cmake --build "$work/lib" --target corvix -j4 &&
  run cmake --install "$work/lib" &&
  { [ -f "$work/prefix/include/corvix.h" ] && [ "$(ls "$work/prefix/include")" = corvix.h ] ||
    { echo "FAIL: the installed include folder holds more than corvix.h"; fail=1; }; }

for use in package subdirectory; do
  step "outside program through $use"
  run cmake -S "$root/tests/outside" -B "$work/app-$use" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$work/prefix" -DCORVIX_USE=$use -DCORVIX_SOURCE="$root" &&
    run cmake --build "$work/app-$use" -j4 &&
    { out=$(cd "$work/app-$use" && wine ./outside.exe </dev/null | tr -d '\r')
      [ "$out" = ok ] || { echo "FAIL: outside.exe ($use) said: $out"; fail=1; }; }
done
exit $fail
