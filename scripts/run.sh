#!/usr/bin/env bash
# Builds the program and runs it. The window is not there yet, so this runs the command line on
# an example: a 25 MiB file is split into three pieces and joined again, and the two are compared.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quorzel

quorzel=build/cli/quorzel
if [ "$#" -gt 0 ]; then
  exec "$quorzel" "$@"
fi

example=$(mktemp -d)
trap 'rm -rf "$example"' EXIT
mkdir -p "$example/pieces"
head -c 26214400 /dev/urandom > "$example/holiday video.mp4"
"$quorzel" split --pieces 3 "$example/holiday video.mp4" "$example/pieces"
ls -l "$example/pieces"
printf 'Script left beside the pieces: '; cat "$example/pieces/holiday video.mp4.bat"
"$quorzel" merge "$example/pieces/holiday video.mp4.QuorzelSp0" "$example/joined.mp4"
cmp "$example/holiday video.mp4" "$example/joined.mp4" && echo "The joined file is identical to the source."
