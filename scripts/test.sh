#!/usr/bin/env bash
# Builds everything and runs every test under Wine in a 1920x1080x24 Xvfb.
# Extra arguments go to ctest (for example -R core_).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing
build_all
setup_wine
start_xvfb
# One persistent wineserver for the whole run: a test process then starts in
# a fraction of a second.
wineserver -p 2>/dev/null || true  # one may already be running for this prefix
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
wine cmd /c exit >/dev/null 2>&1 || true

cd "$BUILD_DIR"
status=0
ctest --output-on-failure -j "$(nproc)" </dev/null "$@" || status=$?
exit $status
