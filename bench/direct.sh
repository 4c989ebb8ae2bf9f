#!/usr/bin/env bash
# Usage: bench/direct.sh [SIZE [WORK_DIR]]
#
# Times the unbuffered strategy against the disk itself, on the same disk in the same run:
#   write limit   dd if=/dev/zero oflag=direct bs=4M      (writing SIZE bytes past the cache)
#   serial copy   dd iflag=direct oflag=direct bs=4M      (reading and writing SIZE bytes in turns)
#   split         quorzel split --size 100MB              (unbuffered for 100 MB pieces, with the list),
#                 once with the source in the file cache (read from there) and once without it
#   merge         quorzel merge of those pieces           (unbuffered, checked against the list; the
#                 pieces are not in the cache, as the split wrote them past it)
# and two floors no copy can go below on this machine:
#   disk          dd iflag=direct and dd oflag=direct at once (reading and writing SIZE bytes
#                 side by side: what the disk gives a copy that overlaps the two perfectly)
#   processors    two SHA-256 passes over SIZE bytes at once (openssl dgst): the hashing of the
#                 set's list, one pass for the pieces and one for the whole
# All take turns in every round (RUNS, default 5) and the median counts; the spread (fastest
# and slowest run) shows the machine's noise. Every output is checked with cmp against the source.
#
# SIZE is a multiple of 4M, with an optional K, M or G suffix (powers of 1024); default 1G.
# WORK_DIR holds the source, the outputs and a Release build of quorzel; default bench/out.
# QUORZEL names an already built program to time instead; BASELINE, when set, names another build
# whose split and merge take their turns in the same rounds (to compare two builds).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
source "$here/common.sh"
size=${1:-1G}
work=${2:-$here/out}
runs=${RUNS:-5}
bytes=$(numfmt --from=iec "$size")
block=$((4 * 1024 * 1024))
piece=$((100 * 1024 * 1024))
if [ $((bytes % block)) -ne 0 ] || [ "$bytes" -le "$piece" ]; then
  echo "direct.sh: SIZE must be a multiple of 4M above 100M (got $size)" >&2
  exit 2
fi

bench_setup
pieces="$work/direct-pieces"
joined="$work/direct-joined.bin"


times="$work/time.txt"

# run KEY COMMAND...: one timed run, after the dirty pages of earlier runs are written back. Keeps
# per KEY every wall time (all_s) and every processor time, user and system (all_cpu).
declare -A all_s all_cpu
run() {
  local key=$1
  shift
  sync
  local s u k TIMEFORMAT='%R %U %S'
  { time "$@" >/dev/null 2>&1; } 2>"$times"
  read -r s u k <"$times"
  all_s[$key]="${all_s[$key]:-} $s"
  all_cpu[$key]="${all_cpu[$key]:-} $(awk -v u="$u" -v k="$k" 'BEGIN { printf "%.2f", u + k }')"
}

# disk_floor: reads the source and writes as many bytes past the cache at the same time.
disk_floor() {
  dd if="$source_file" of=/dev/null iflag=direct bs=4M status=none &
  local reader=$!
  dd if=/dev/zero of="$work/dd-zero.bin" oflag=direct bs=4M count=$((bytes / block)) status=none
  wait "$reader"
}
hashing=no
if command -v openssl >/dev/null; then hashing=yes; fi

echo "size: $bytes bytes, pieces of $piece bytes, $runs rounds taking turns, on $(df --output=source "$work" | tail -1)"
for _ in $(seq "$runs"); do
  rm -f "$work/dd-zero.bin"
  run zero dd if=/dev/zero of="$work/dd-zero.bin" oflag=direct bs=4M count=$((bytes / block))
  rm -f "$work/dd-zero.bin" "$work/dd-copy.bin"
  run copy dd if="$source_file" of="$work/dd-copy.bin" iflag=direct oflag=direct bs=4M
  cmp "$work/dd-copy.bin" "$source_file"
  rm -f "$work/dd-copy.bin"
  run both disk_floor
  rm -f "$work/dd-zero.bin"
  if [ "$hashing" = yes ]; then run hash hash_floor "$source_file"; fi
  rm -rf "$pieces"
  mkdir -p "$pieces"
  # The source out of the cache, then back in it.
  dd if="$source_file" iflag=nocache count=0 status=none
  run cold-split "$quorzel" split --size 100MB "$source_file" "$pieces"
  rm -rf "$pieces"
  mkdir -p "$pieces"
  cat "$source_file" >/dev/null
  run split "$quorzel" split --size 100MB "$source_file" "$pieces"
  # Fails when there are none; reading them would draw them into the cache.
  ls "$pieces/$name".QuorzelSp0 >/dev/null
  rm -f "$joined"
  run merge "$quorzel" merge "$pieces/$name.QuorzelSp0" "$joined"
  cmp "$joined" "$source_file"
  rm -f "$joined"
  if [ -n "${BASELINE:-}" ]; then
    rm -rf "$pieces"
    mkdir -p "$pieces"
    run base-split "$BASELINE" split --size 100MB "$source_file" "$pieces"
    run base-merge "$BASELINE" merge "$pieces/$name.QuorzelSp0" "$joined"
    cmp "$joined" "$source_file"
    rm -f "$joined"
  fi
done
# The pieces in index order are the source.
count=$(((bytes + piece - 1) / piece))
for i in $(seq 0 $((count - 1))); do cat "$pieces/$name.QuorzelSp$i"; done | cmp - "$source_file"
rm -rf "$pieces"

printf '%-36s %8s %8s %8s %12s %12s %8s\n' "run" "median" "fastest" "slowest" "/ write lim" "copy / this" "cpu s"
# shellcheck disable=SC2086 # the lists are words on purpose
row() {
  local m lo hi
  m=$(median ${all_s[$2]})
  lo=$(printf '%s\n' ${all_s[$2]} | sort -g | head -1)
  hi=$(printf '%s\n' ${all_s[$2]} | sort -g | tail -1)
  awk -v label="$1" -v m="$m" -v lo="$lo" -v hi="$hi" -v z="$(median ${all_s[zero]})" -v c="$(median ${all_s[copy]})" \
    -v cpu="$(median ${all_cpu[$2]})" \
    'BEGIN { printf "%-36s %8.2f %8.2f %8.2f %12.2f %12.2f %8.2f\n", label, m, lo, hi, m / z, c / m, cpu }'
}
row "dd zero oflag=direct (write limit)" zero
row "dd iflag=direct oflag=direct" copy
row "quorzel split --size 100MB" split
row "quorzel split, source not cached" cold-split
row "quorzel merge" merge
if [ -n "${BASELINE:-}" ]; then
  row "baseline split" base-split
  row "baseline merge" base-merge
fi
row "floor: dd read and write at once" both
if [ "$hashing" = yes ]; then row "floor: two SHA-256 passes at once" hash; fi
rm -f "$times"
echo "(seconds; / write lim: median over the write limit's; copy / this: how much faster than the serial copy;"
echo " cpu s: processor time, user and system, median; the floors: what the disk gives a copy that reads"
echo " and writes at the same time, and what $(nproc) processors need for the list's two hashes)"
