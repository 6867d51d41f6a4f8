#!/usr/bin/env bash
# Builds everything and runs every test under Wine in a 1920x1080x24 Xvfb.
# Extra arguments go to ctest (for example -R core_).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing
build_all
setup_wine
start_wine_session

cd "$BUILD_DIR"
status=0
ctest --output-on-failure -j "$(nproc)" </dev/null "$@" || status=$?
exit $status
