#!/usr/bin/env bash
# Usage: bench/merge.sh SOURCE PIECES_DIR WORK_DIR
#
# Times `quorzel merge` with the unbuffered strategy (chosen by itself for pieces of 100 MB) and
# with --buffered, both checking every piece and the whole against the set's checksum list when
# it lies beside the pieces, against `cat` of the same pieces in index order, checks every output against
# SOURCE with cmp, and prints the time ratios to cat and the peak memory of each run, both until
# the command ends and until its output is on the disk. PIECES_DIR holds the pieces `quorzel split`
# made of SOURCE. Each run is repeated (RUNS, default 3), the three taking turns, and the median
# counts; dirty pages are written back before every run so that none pays for another.
# The program is $QUORZEL, or build/cli/quorzel of this checkout.
set -euo pipefail

if [ "$#" -ne 3 ]; then
  echo "usage: $0 SOURCE PIECES_DIR WORK_DIR" >&2
  exit 2
fi
source_file=$1
pieces_dir=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
quorzel=${QUORZEL:-$here/../build/cli/quorzel}
runs=${RUNS:-3}

name=$(basename "$source_file")
pieces=()
i=0
while [ -f "$pieces_dir/$name.QuorzelSp$i" ]; do
  pieces+=("$pieces_dir/$name.QuorzelSp$i")
  i=$((i + 1))
done
if [ "${#pieces[@]}" -eq 0 ]; then
  echo "merge.sh: no pieces of $name in $pieces_dir" >&2
  exit 1
fi
mkdir -p "$work"
out="$work/joined.bin"
times="$work/time.txt"


# once KEY COMMAND...: one run of COMMAND (which writes $out), its output checked. Keeps per KEY
# every wall time (all_s), every time until the output is on the disk (all_disk_s: the run plus an
# fdatasync of the output, which the unbuffered strategy has already done block by block), and
# the largest resident memory of any run (peak_kib).
declare -A all_s all_disk_s peak_kib
once() {
  local key=$1
  shift
  rm -f "$out"
  sync
  /usr/bin/time -f '%e %M' -o "$times" "$@" >/dev/null
  local synced_at started_at s kib disk_s
  started_at=$(date +%s.%N)
  sync --data "$out"
  synced_at=$(date +%s.%N)
  read -r s kib <"$times"
  disk_s=$(awk -v s="$s" -v a="$started_at" -v b="$synced_at" 'BEGIN { printf "%.2f", s + b - a }')
  all_s[$key]="${all_s[$key]:-} $s"
  all_disk_s[$key]="${all_disk_s[$key]:-} $disk_s"
  if [ "$kib" -gt "${peak_kib[$key]:-0}" ]; then peak_kib[$key]=$kib; fi
  if ! cmp -s "$source_file" "$out"; then
    echo "merge.sh: $key: output differs from the source" >&2
    exit 1
  fi
}

bytes=$(stat -c %s "$source_file")
checked=no
[ -f "$pieces_dir/$name.sha256" ] && checked=yes
printf 'merge of %s (%s bytes) from %d pieces, checked against the list: %s, median of %d runs\n' \
  "$name" "$bytes" "${#pieces[@]}" "$checked" "$runs"

# The three take turns in every round, so that none profits from running at a quieter moment.
for _ in $(seq "$runs"); do
  once cat sh -c 'cat "$@" >"$0"' "$out" "${pieces[@]}"
  once plain "$quorzel" merge --buffered "${pieces[0]}" "$out"
  once fast "$quorzel" merge "${pieces[0]}" "$out"
  if command -v openssl >/dev/null; then hash_s="${hash_s:-} $(seconds hash_floor "$source_file")"; fi
done
# shellcheck disable=SC2086 # the lists are words on purpose
{
  cat_s=$(median ${all_s[cat]}) cat_disk_s=$(median ${all_disk_s[cat]}) cat_kib=${peak_kib[cat]}
  plain_s=$(median ${all_s[plain]}) plain_disk_s=$(median ${all_disk_s[plain]}) plain_kib=${peak_kib[plain]}
  fast_s=$(median ${all_s[fast]}) fast_disk_s=$(median ${all_disk_s[fast]}) fast_kib=${peak_kib[fast]}
}
# The program's own footprint, to tell the copy buffers apart from it.
/usr/bin/time -f '%M' -o "$times" "$quorzel" --version >/dev/null
base_kib=$(cat "$times")
rm -f "$out"

printf '  %-26s %10s %8s %12s %8s %10s\n' "run" "seconds" "vs cat" "to disk, s" "vs cat" "peak KiB"
row() {
  awk -v label="$1" -v s="$2" -v d="$3" -v kib="$4" -v cat="$cat_s" -v catd="$cat_disk_s" 'BEGIN {
    printf "  %-26s %10.2f %8.2f %12.2f %8.2f %10d\n", label, s, (cat > 0 ? s / cat : 0), d, (catd > 0 ? d / catd : 0), kib
  }'
}
row "cat" "$cat_s" "$cat_disk_s" "$cat_kib"
row "quorzel merge --buffered" "$plain_s" "$plain_disk_s" "$plain_kib"
row "quorzel merge (unbuffered)" "$fast_s" "$fast_disk_s" "$fast_kib"
printf '  %-26s %10s %8s %12s %8s %10d\n' "quorzel --version" "" "" "" "" "$base_kib"
if [ -n "${hash_s:-}" ]; then
  # shellcheck disable=SC2086 # the list is words on purpose
  awk -v label="floor: two SHA-256 at once" -v s="$(median $hash_s)" -v ref="$cat_s" \
    'BEGIN { printf "  %-26s %10.2f %8.2f   (what %d processors need for the checks alone)\n", label, s, s / ref, '"$(nproc)"' }'
fi
echo "  outputs checked with cmp: identical to the source"

# A set whose middle piece ends on a 512-byte remainder (12 MiB, 4 MiB + 512 bytes, 40 MiB): the
# unbuffered merge must move the last piece in whole blocks, not in blocks of that remainder.
odd="$work/odd"
rm -rf "$odd"
mkdir -p "$odd"
# piece INDEX OFFSET LENGTH: bytes of the source into piece INDEX.
piece() {
  dd if="$source_file" of="$odd/odd.bin.QuorzelSp$1" iflag=skip_bytes,count_bytes skip="$2" count="$3" \
    bs=1M status=none
}
piece 0 0 $((12 * 1048576))
piece 1 $((12 * 1048576)) $((4 * 1048576 + 512))
piece 2 $((16 * 1048576 + 512)) $((40 * 1048576))
cat "$odd"/odd.bin.QuorzelSp{0,1,2} >"$odd/expected"
# Pieces of uneven lengths without a list are joined only when asked to.
/usr/bin/time -f '%e' -o "$times" "$quorzel" merge --force "$odd/odd.bin.QuorzelSp0" "$odd/joined" >/dev/null
cmp -s "$odd/expected" "$odd/joined" || { echo "merge.sh: the 512-byte set joined wrong" >&2; exit 1; }
printf '  %-26s %10.2f s  (12 MiB + 4 MiB 512 B + 40 MiB, unbuffered)\n' "merge of a 512-byte set" "$(cat "$times")"
rm -rf "$odd" "$times"
echo "  (seconds: until the command ends; to disk: until the output is also committed to the disk;"
echo "   peak: resident memory, against quorzel --version for the program without a job)"
