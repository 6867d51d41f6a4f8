#!/usr/bin/env bash
# Builds Pravel and runs it under Wine: on your display when DISPLAY is set,
# otherwise in a virtual one.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

install_missing
build_all --target ommo
setup_wine
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  echo "No DISPLAY: running in Xvfb on $DISPLAY"
fi
cd "$BUILD_DIR"
wine ./ommo.exe
