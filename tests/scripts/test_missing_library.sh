#!/usr/bin/env bash
# A missing system library: the warnings, their pauses, start-up going on, and
# the fatal error when a missing entry point is called.
# Usage: test_missing_library.sh BUILD_DIR
set -u
cd "$1" || exit 1
fail=0
check() { if [ "$2" != "$3" ]; then echo "FAIL: $1"; echo " expected: $(printf %q "$3")"; echo " got:      $(printf %q "$2")"; fail=1; fi; }

# Wine's comdlg32.dll imports winspool.drv, so without winspool.drv comdlg32
# does not open either, and its five exports go missing with it.
warn() { printf "Couldn't find %s Maybe this could lead to some trouble...\n" "$@"; }
expected=$(warn comdlg32.dll winspool.drv ChooseFontA GetOpenFileNameA GetSaveFileNameA \
  CommDlgExtendedError PrintDlgA GetDefaultPrinterA)

work=$(mktemp -d "$PWD/missing_library.XXXXXX")
cd "$work"
# The fatal call runs alongside the plain start-up: each takes 40 s of pauses.
mkdir fatal
(cd fatal && WINEDLLOVERRIDES="mscoree,mshtml=;winspool.drv=d" wine ../../child_startup.exe printer \
  </dev/null >out.txt; echo $? >code.txt) &
fatal_pid=$!
start=$(date +%s)
out=$(WINEDLLOVERRIDES="mscoree,mshtml=;winspool.drv=d" wine ../child_startup.exe </dev/null)
code=$?
elapsed=$(( $(date +%s) - start ))
check "exit code without winspool.drv" "$code" 0
check "warnings without winspool.drv" "$out" "$expected"
# Eight warnings, each followed by a 5-second pause.
[ "$elapsed" -ge 39 ] || { echo "FAIL: pauses took ${elapsed}s, expected 40"; fail=1; }

wait $fatal_pid
cd fatal
out=$(cat out.txt)
code=$(cat code.txt)
check "exit code of the fatal call" "$code" 1
body=${out#"$expected"$'\n'}
case "$body" in
  $'\nFatal run-time error:\n'*GetDefaultPrinterA*-1*) ;;
  *) echo "FAIL: fatal text: $(printf %q "$body")"; fail=1 ;;
esac
[[ "$out" == *"printer call returned"* ]] && { echo "FAIL: the program went on after the fatal call"; fail=1; }
check "crash file" "$(cat ex.err)" "${body#$'\n'}"
cd ../.. && rm -rf "$work"
[ $fail -eq 0 ] && echo "missing library: all checks passed"
exit $fail
