#!/usr/bin/env bash
# Usage: bench/window.sh [SIZE [WORK_DIR]]
#
# Times a split into 100 MB pieces and the merge back, once started from the window (its page
# handlers in process, bench/window/WindowBench.cpp) and once from the command line, on the same
# random source in the same run, alternating, RUNS times (default 3); checks every joined file with
# cmp and prints each time, the window's time over the command line's, and how many progress ticks
# moved the overall bar. Dirty pages are written back before every run. SIZE defaults to 1G.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/common.sh"
size=${1:-1G}
work=${2:-$here/out-window}
runs=${RUNS:-3}
build="$work/build"
mkdir -p "$work"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j 2 --target quorzel window_bench >/dev/null
source_file="$work/source.bin"
bytes=$(numfmt --from=iec "$size")
bench_source "$source_file"
now() { date +%s.%N; }
for run in $(seq "$runs"); do
  rm -rf "$work/cli" "$work/gui"; mkdir -p "$work/cli" "$work/gui"
  sync
  t0=$(now)
  "$build/cli/quorzel" split --size 100MB "$source_file" "$work/cli" >/dev/null
  t1=$(now)
  sync
  t2=$(now)
  "$build/cli/quorzel" merge "$work/cli/source.bin.QuorzelSp0" "$work/cli/joined.bin" >/dev/null
  t3=$(now)
  cmp "$source_file" "$work/cli/joined.bin"
  rm -rf "$work/cli"
  sync
  gui=$("$build/bench/window_bench" "$source_file" "$work/gui" 2>/dev/null)
  cmp "$source_file" "$work/gui/joined.bin"
  ws=$(echo "$gui" | awk '/split/ {print $3}'); wm=$(echo "$gui" | awk '/merge/ {print $3}')
  awk -v run="$run" -v cs="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" \
      -v cm="$(awk -v a="$t2" -v b="$t3" 'BEGIN { print b - a }')" -v ws="$ws" -v wm="$wm" \
      'BEGIN { printf "run %s: split cli %.3f s, window %.3f s (x%.2f); merge cli %.3f s, window %.3f s (x%.2f)\n",
               run, cs, ws, ws / cs, cm, wm, wm / cm }' 
  echo "$gui" | sed 's/^/  /'
done
rm -rf "$work/gui"
