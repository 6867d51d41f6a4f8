#!/usr/bin/env bash
# Runs the benchmarks under Wine in Xvfb and prints one table of figures.
# SOAK_FRAMES sets the soak run's length (default 100000 frames, about 40
# minutes under Wine); RELEASE_CYCLES the length of each release soak
# (default 10000 cycles).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing
build_all --target corvix_bench bench_minimal ommo child_ipc_sender
setup_wine
start_wine_session

cd "$BUILD_DIR"
results=$(mktemp)
for run in "frame 300" "dispatch 20000" "startup 7" "soak ${SOAK_FRAMES:-100000}" \
  "release ${RELEASE_CYCLES:-10000}" "strings 2000"; do
  wine ./corvix_bench.exe $run </dev/null | tr -d '\r' >>"$results" || echo "${run%% *}|failed||" >>"$results"
done

target() {
  case "$1" in
    "frame cost") echo "<= 1.05" ;;
    "event dispatch") echo "<= 1.20" ;;
    "start-up") echo "<= 1.5" ;;
    soak* | release*) echo "0" ;;
    strings*) echo "all sent" ;;
  esac
}
printf '| %-35s | %12s | %-8s | %s\n' "measure" "value" "target" "detail"
printf '|%s|%s|%s|%s\n' "-------------------------------------" "--------------" "----------" "------"
while IFS='|' read -r name value unit detail; do
  printf '| %-35s | %10s %s | %-8s | %s\n' "$name" "$value" "$unit" "$(target "$name")" "$detail"
done <"$results"
rm -f "$results"
