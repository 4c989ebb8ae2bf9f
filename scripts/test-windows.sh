#!/usr/bin/env bash
# Cross-builds the engine, the command line and their tests for 64-bit Windows and runs the
# tests under Wine. Qt is not available for Windows here, so the window is left out.
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}
export WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the locale, and LC_ALL overrides LANG.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY

# Wine does not enforce the sector alignment of unbuffered transfers; a Debug build checks it
# itself (QUORZEL_WINDOWS_BUILD_TYPE=Debug ./scripts/test-windows.sh).
cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE="${QUORZEL_WINDOWS_BUILD_TYPE:-Release}" -DQUORZEL_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake >/dev/null
cmake --build build-win -j "$(nproc)"

# Test discovery hangs when the Wine server first starts inside ctest's pipes: start and warm it here.
mkdir -p "$WINEPREFIX"
# A persistent server left by an interrupted run would keep "wineserver -w" waiting for ever.
wineserver -k >/dev/null 2>&1 || true
wineboot -i >/dev/null 2>&1 || true
wineserver -w || true
wineserver -p
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

ctest --test-dir build-win --output-on-failure -j 2
