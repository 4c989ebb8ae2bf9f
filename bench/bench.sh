#!/usr/bin/env bash
# Usage: bench/bench.sh [SIZE [WORK_DIR]]
#
# Times `quorzel split --size 100MB` (unbuffered: 100 MB pieces are a multiple of 4096 bytes) and
# `quorzel split --size 100MB --buffered` against `split -b 100M` of the same random file in the
# same run, checks quorzel's pieces with cmp against split's pieces and against the source, and
# prints the time ratios to split and the peak memory of each run.
#
# SIZE is the source length, with an optional K, M or G suffix (powers of 1024); default 1G.
# WORK_DIR holds the source, the pieces and a Release build of quorzel; default bench/out.
# Each run is repeated (RUNS, default 3) and the fastest counts; dirty pages are written back
# before every run so that none pays for another's writes. At the end bench/merge.sh, if present,
# times the merge of quorzel's pieces.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
size=${1:-1G}
work=${2:-$here/out}
runs=${RUNS:-3}
bytes=$(numfmt --from=iec "$size")
piece=$((100 * 1024 * 1024))

mkdir -p "$work"
work=$(cd "$work" && pwd)

# A Release build of the command line only, in the work folder.
build="$work/build"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORZEL_GUI=OFF >/dev/null
fi
cmake --build "$build" -j 2 --target quorzel >/dev/null
quorzel="$build/cli/quorzel"

source_file="$work/source.bin"
if [ ! -f "$source_file" ] || [ "$(stat -c %s "$source_file")" -ne "$bytes" ]; then
  echo "making $bytes random bytes in $source_file"
  head -c "$bytes" /dev/urandom >"$source_file"
fi
name=$(basename "$source_file")
times="$work/time.txt"

# best DIR COMMAND...: runs COMMAND $runs times, each time into an emptied DIR; sets best_s and
# best_kib to the fastest run's wall time and that run's peak resident memory.
best() {
  local dir=$1
  shift
  best_s=
  best_kib=
  for _ in $(seq "$runs"); do
    rm -rf "$dir"
    mkdir -p "$dir"
    sync
    /usr/bin/time -f '%e %M' -o "$times" "$@" >/dev/null
    read -r s kib <"$times"
    if [ -z "$best_s" ] || awk "BEGIN { exit !($s < $best_s) }"; then
      best_s=$s
      best_kib=$kib
    fi
  done
}

# check DIR: quorzel's pieces in DIR equal split's, piece by piece, and join to the source.
check() {
  local dir=$1
  local reference=("$work/split-b"/x*)
  local count=$(((bytes + piece - 1) / piece))
  [ "${#reference[@]}" -eq "$count" ] || { echo "split -b made ${#reference[@]} pieces, not $count" >&2; exit 1; }
  local joined=()
  for i in $(seq 0 $((count - 1))); do
    cmp "$dir/$name.QuorzelSp$i" "${reference[$i]}"
    joined+=("$dir/$name.QuorzelSp$i")
  done
  [ ! -e "$dir/$name.QuorzelSp$count" ] || { echo "$dir holds more than $count pieces" >&2; exit 1; }
  cat "${joined[@]}" | cmp - "$source_file"
}

echo "source: $bytes bytes, pieces of $piece bytes, best of $runs runs"

best "$work/split-b" split -b "$piece" -a 4 "$source_file" "$work/split-b/x"
split_s=$best_s
split_kib=$best_kib

best "$work/unbuffered" "$quorzel" split --size 100MB "$source_file" "$work/unbuffered"
unbuf_s=$best_s
unbuf_kib=$best_kib
check "$work/unbuffered"

best "$work/buffered" "$quorzel" split --size 100MB --buffered "$source_file" "$work/buffered"
buf_s=$best_s
buf_kib=$best_kib
check "$work/buffered"

ratio() { awk "BEGIN { printf \"%.2f\", $1 / $2 }"; }
printf '%-34s %8s %10s %12s\n' "run" "seconds" "vs split" "peak KiB"
printf '%-34s %8s %10s %12s\n' "split -b 100M" "$split_s" "1.00" "$split_kib"
printf '%-34s %8s %10s %12s\n' "quorzel split --buffered" "$buf_s" "$(ratio "$buf_s" "$split_s")" "$buf_kib"
printf '%-34s %8s %10s %12s\n' "quorzel split (unbuffered)" "$unbuf_s" "$(ratio "$unbuf_s" "$split_s")" "$unbuf_kib"
echo "pieces checked with cmp: equal to split's and joined equal to the source"
echo "(the unbuffered strategy bypasses the file cache and commits every 4 MiB block to the disk)"

rm -rf "$work/split-b" "$work/unbuffered"
if [ -f "$here/merge.sh" ]; then
  echo
  QUORZEL="$quorzel" RUNS="$runs" bash "$here/merge.sh" "$source_file" "$work/buffered" "$work/merge"
fi
