# Shared by run.sh and test.sh: install what is missing, configure and build.
# Sourced, not run.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${BUILD_DIR:-$ROOT/build}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
  local need=()
  command -v i686-w64-mingw32-g++-posix >/dev/null || need+=(g++-mingw-w64-i686-posix)
  command -v i686-w64-mingw32-windres >/dev/null || need+=(binutils-mingw-w64-i686)
  command -v cmake >/dev/null || need+=(cmake)
  command -v make >/dev/null || need+=(make)
  [ -d /usr/src/googletest ] || need+=(googletest)
  command -v wine >/dev/null || need+=(wine)
  dpkg -s wine32:i386 >/dev/null 2>&1 || need+=(wine32:i386)
  command -v Xvfb >/dev/null || need+=(xvfb)
  command -v xdpyinfo >/dev/null || need+=(x11-utils)
  command -v xsetroot >/dev/null || need+=(x11-xserver-utils)
  [ -x /usr/bin/import ] || need+=(imagemagick)
  if [ ${#need[@]} -gt 0 ]; then
    echo "Installing: ${need[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
  fi
}

build_all() {
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD_DIR" -j "$(nproc)" "$@"
}

setup_wine() {
  export WINEPREFIX="$BUILD_DIR/wineprefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
  fi
}

# Starts an Xvfb on a free display number and exports DISPLAY. It counts as up
# only when that Xvfb process is still alive and its display answers.
start_xvfb() {
  local n=${XVFB_DISPLAY:-90}
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do
    if ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "Xvfb exited before $DISPLAY came up" >&2
      return 1
    fi
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $DISPLAY" >&2
  kill "$XVFB_PID" 2>/dev/null || true
  return 1
}

# Xvfb plus one persistent wineserver for a whole run (a program then starts
# in a fraction of a second); both stop when the calling script exits. A
# wineserver that already served the prefix was started by someone else and
# is left running.
start_wine_session() {
  start_xvfb
  OWN_WINESERVER=0
  if wineserver -p 2>/dev/null; then OWN_WINESERVER=1; fi
  trap stop_wine_session EXIT
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

stop_wine_session() {
  if [ "${OWN_WINESERVER:-0}" = 1 ]; then wineserver -k 2>/dev/null || true; fi
  kill "$XVFB_PID" 2>/dev/null || true
}
