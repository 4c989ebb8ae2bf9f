#!/usr/bin/env bash
# Usage: bench/bench.sh [SIZE [WORK_DIR]]
#
# Times `quorzel split --size 100MB` (unbuffered: 100 MB pieces are a multiple of 4096 bytes) and
# `quorzel split --size 100MB --buffered`, both hashing every piece and the whole for the set's
# checksum list, against `split -b 100M` of the same random file in the same run, checks quorzel's pieces with cmp against split's pieces and against the source, and
# prints the time ratios to split (until the command ends, and until the pieces are on the disk)
# and the peak memory of each run.
#
# SIZE is the source length, with an optional K, M or G suffix (powers of 1024); default 1G.
# WORK_DIR holds the source, the pieces and a Release build of quorzel; default bench/out.
# QUORZEL names an already built program to time instead (to compare two builds in turns).
# Each run is repeated (RUNS, default 3), the three taking turns, and the median counts; dirty
# pages are written back before every run so that none pays for another's writes. At the end bench/merge.sh, if present,
# times the merge of quorzel's pieces.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/common.sh"
size=${1:-1G}
work=${2:-$here/out}
runs=${RUNS:-3}
bytes=$(numfmt --from=iec "$size")
piece=$((100 * 1024 * 1024))
# The plan refuses a piece not smaller than the source, and 999 pieces or more.
if [ "$bytes" -le "$piece" ] || [ $(((bytes + piece - 1) / piece)) -ge 999 ]; then
  echo "bench.sh: SIZE must be above 100M and give fewer than 999 pieces of 100 MB (got $size)" >&2
  exit 2
fi

bench_setup
times="$work/time.txt"


# run KEY DIR COMMAND...: one run of COMMAND into an emptied DIR. Keeps per KEY every wall time
# (all_s), every time until the pieces are also on the disk (all_disk_s: the run plus an fdatasync
# of every piece, which the unbuffered strategy has already done block by block) and the largest
# resident memory of any run (peak_kib).
declare -A all_s all_disk_s best_s best_disk_s peak_kib
run() {
  local key=$1 dir=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir"
  sync
  /usr/bin/time -f '%e %M' -o "$times" "$@" >/dev/null
  local started_at synced_at disk_s s kib
  started_at=$(date +%s.%N)
  sync --data "$dir"/*
  synced_at=$(date +%s.%N)
  read -r s kib <"$times"
  disk_s=$(awk -v s="$s" -v a="$started_at" -v b="$synced_at" 'BEGIN { printf "%.2f", s + b - a }')
  all_s[$key]="${all_s[$key]:-} $s"
  all_disk_s[$key]="${all_disk_s[$key]:-} $disk_s"
  # shellcheck disable=SC2086 # the lists are words on purpose
  best_s[$key]=$(median ${all_s[$key]})
  # shellcheck disable=SC2086
  best_disk_s[$key]=$(median ${all_disk_s[$key]})
  if [ "$kib" -gt "${peak_kib[$key]:-0}" ]; then peak_kib[$key]=$kib; fi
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

echo "source: $bytes bytes, pieces of $piece bytes, median of $runs runs"

# The three take turns in every round, so that none profits from running at a quieter moment.
for _ in $(seq "$runs"); do
  run split "$work/split-b" split -b "$piece" -a 4 "$source_file" "$work/split-b/x"
  run fast "$work/unbuffered" "$quorzel" split --size 100MB "$source_file" "$work/unbuffered"
  run plain "$work/buffered" "$quorzel" split --size 100MB --buffered "$source_file" "$work/buffered"
  if command -v openssl >/dev/null; then hash_s="${hash_s:-} $(seconds hash_floor "$source_file")"; fi
done
check "$work/unbuffered"
check "$work/buffered"

# The program's own footprint, to tell the copy buffers apart from it.
/usr/bin/time -f '%M' -o "$times" "$quorzel" --version >/dev/null
base_kib=$(cat "$times")
rm -f "$times"

printf '%-28s %10s %8s %12s %8s %10s\n' "run" "seconds" "vs split" "to disk, s" "vs split" "peak KiB"
row() {
  local key=$2
  awk -v label="$1" -v s="${best_s[$key]}" -v d="${best_disk_s[$key]}" -v kib="${peak_kib[$key]}" \
    -v ref="${best_s[split]}" -v refd="${best_disk_s[split]}" 'BEGIN {
    printf "%-28s %10.2f %8.2f %12.2f %8.2f %10d\n", label, s, (ref > 0 ? s / ref : 0), d, (refd > 0 ? d / refd : 0), kib
  }'
}
row "split -b 100M" split
row "quorzel split --buffered" plain
row "quorzel split (unbuffered)" fast
printf '%-28s %10s %8s %12s %8s %10d\n' "quorzel --version" "" "" "" "" "$base_kib"
if [ -n "${hash_s:-}" ]; then
  # shellcheck disable=SC2086 # the list is words on purpose
  awk -v label="floor: two SHA-256 at once" -v s="$(median $hash_s)" -v ref="${best_s[split]}" \
    'BEGIN { printf "%-28s %10.2f %8.2f   (what %d processors need for the list alone)\n", label, s, s / ref, '"$(nproc)"' }'
fi
echo "pieces checked with cmp: equal to split's, and joined equal to the source"
echo "(seconds: until the command ends; to disk: until the pieces are also committed to the disk;"
echo " peak: resident memory, against quorzel --version for the program without a job)"

rm -rf "$work/split-b" "$work/unbuffered"
if [ -f "$here/merge.sh" ]; then
  echo
  QUORZEL="$quorzel" RUNS="$runs" bash "$here/merge.sh" "$source_file" "$work/buffered" "$work/merge"
fi
