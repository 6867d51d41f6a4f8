#!/usr/bin/env bash
# A program outside the tree builds against the toolkit in both usual ways and
# runs: after `cmake --install` of a build without tests, through
# find_package(Corvix), and through add_subdirectory of the checkout. The
# README's example program is built with it and used as a person would.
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

step "the README's example is tests/outside/hello.cpp"
# The C++ block of the README's section on programs of one's own.
awk '/^## Using the toolkit in a program of your own/ { on = 1; next }
     on && /^## / { on = 0 }
     on && /^```cpp$/ { code = 1; next }
     code && /^```$/ { code = 0; next }
     code { print }' "$root/README.md" >"$work/readme_example.cpp"
diff -u "$root/tests/outside/hello.cpp" "$work/readme_example.cpp" >"$work/log" 2>&1 ||
  { echo "FAIL: the README's example and tests/outside/hello.cpp differ"; cat "$work/log"; fail=1; }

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
      [ "$out" = ok ] || { echo "FAIL: outside.exe ($use) said: $out"; fail=1; }
      out=$(cd "$work/app-$use" && wine ./drive_hello.exe </dev/null | tr -d '\r')
      [ "$out" = ok ] || { echo "FAIL: the README's example ($use): $out"; fail=1; }; }
done
exit $fail
