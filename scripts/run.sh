#!/usr/bin/env bash
# Builds the program and starts its window; arguments go to the window (a file to split, or a
# piece whose set is to be merged). Without a display it says so and runs the command line on an
# example instead: a 25 MiB file is split into three pieces and joined again, and the two compared.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  cmake --build build -j "$(nproc)" --target quorzel-gui
  exec build/app/quorzel-gui "$@"
fi

echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): the window cannot open here."
echo "Running the command line on an example instead."
cmake --build build -j "$(nproc)" --target quorzel
quorzel=build/cli/quorzel
example=$(mktemp -d)
trap 'rm -rf "$example"' EXIT
mkdir -p "$example/pieces"
head -c 26214400 /dev/urandom > "$example/holiday video.mp4"
"$quorzel" split --pieces 3 "$example/holiday video.mp4" "$example/pieces"
ls -l "$example/pieces"
printf 'Script left beside the pieces: '; cat "$example/pieces/holiday video.mp4.bat"
"$quorzel" merge "$example/pieces/holiday video.mp4.QuorzelSp0" "$example/joined.mp4"
cmp "$example/holiday video.mp4" "$example/joined.mp4" && echo "The joined file is identical to the source."
