# Sourced by the benchmarks: the program to time, the random source, and the median of runs.
# The caller sets root (the source tree), work (an existing folder) and bytes.

# A Release build of the command line only, in the work folder, unless QUORZEL names a program.
bench_program() {
  if [ -n "${QUORZEL:-}" ]; then
    quorzel=$(realpath "$QUORZEL")
    return
  fi
  local build="$work/build"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORZEL_GUI=OFF >/dev/null
  fi
  cmake --build "$build" -j 2 --target quorzel >/dev/null
  quorzel="$build/cli/quorzel"
}

# bench_source FILE: FILE holds $bytes random bytes (kept between runs of the same size).
bench_source() {
  if [ ! -f "$1" ] || [ "$(stat -c %s "$1")" -ne "$bytes" ]; then
    echo "making $bytes random bytes in $1"
    head -c "$bytes" /dev/urandom >"$1"
  fi
}

# bench_setup: makes the work folder absolute, builds (or takes) the program and makes the source;
# sets source_file and name.
bench_setup() {
  mkdir -p "$work"
  work=$(cd "$work" && pwd)
  bench_program
  source_file="$work/source.bin"
  bench_source "$source_file"
  name=$(basename "$source_file")
}

# median NUMBERS...: the middle one (the mean of the two middle ones for an even count).
median() {
  printf '%s\n' "$@" | sort -g | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else printf "%.3f\n", (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# hash_floor FILE: two SHA-256 passes over FILE at once with the system's library (openssl dgst),
# as a split or a checked merge makes one for every piece and one for the whole. Their time is
# what the processors alone need for the set's list, however well the copy overlaps them. Fails
# when the openssl program is missing; callers then leave the row out.
hash_floor() {
  command -v openssl >/dev/null || return 1
  openssl dgst -sha256 "$1" >/dev/null &
  local first=$!
  openssl dgst -sha256 "$1" >/dev/null
  wait "$first"
}

# seconds COMMAND...: runs COMMAND (a function too) quietly and prints its wall time in seconds.
seconds() {
  local TIMEFORMAT='%R'
  { time "$@" >/dev/null 2>&1; } 2>&1
}
