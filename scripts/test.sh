#!/usr/bin/env bash
# Builds and runs every test: the ordinary build, the same suite once more under AddressSanitizer
# and UndefinedBehaviorSanitizer, the engine's and the command line's tests and the window's job
# tests under ThreadSanitizer (the copy's reader and hashing threads, the worker beside the window),
# and the whole program with its tests cross-built for 64-bit Windows under Wine (the first run
# builds the Qt for Windows, some 20 to 40 minutes; later runs reuse it), then its zip and installer,
# installed, started and removed again under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

echo "== native build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORZEL_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORZEL_SANITIZE=ON -DQUORZEL_WERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== thread sanitizer build (engine and command line)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORZEL_GUI=OFF -DQUORZEL_SANITIZE_THREAD=ON \
  -DQUORZEL_WERROR=ON >/dev/null
cmake --build build-tsan -j "$jobs"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ctest --test-dir build-tsan --output-on-failure -j "$jobs"

echo "== thread sanitizer build of the window's job tests (offscreen)"
cmake -S . -B build-tsan-gui -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORZEL_SANITIZE_THREAD=ON \
  -DQUORZEL_WERROR=ON >/dev/null
cmake --build build-tsan-gui -j "$jobs" --target app_tests
# Qt's own libraries are not built with the sanitizer: what they do through its interceptors (their
# painting threads' allocations) is not judged; every access of the window's and the engine's code is.
QT_QPA_PLATFORM=offscreen TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:ignore_noninstrumented_modules=1 \
  build-tsan-gui/tests/app/app_tests --gtest_filter='JobControlTest.*:*CancelTest*:PagesTest.*'

echo "== Windows build (mingw-w64, Qt for Windows, tests under Wine)"
./scripts/test-windows.sh

echo "== Windows package (zip and installer, installed, started and removed under Wine)"
./scripts/build-windows.sh
