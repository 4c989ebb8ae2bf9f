#!/usr/bin/env bash
# Cross-builds the whole program for 64-bit Windows with mingw-w64 (the engine, the command line,
# the window with its support library and skin, and every test) against the Qt for Windows from
# scripts/build-qt-windows.sh (built first when its cache is missing), and runs the tests under
# Wine: the window's in-process tests on the offscreen platform, and, where Xvfb, xdotool and
# ImageMagick are there, the real program on an X server of its own, split and join through its
# dialogs (tests/app/WineEndToEnd.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-common.sh

windows_configure
cmake --build build-win -j "$(nproc)"

windows_env
wine_start
ctest --test-dir build-win --output-on-failure -j 2
