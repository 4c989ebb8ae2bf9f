#!/usr/bin/env bash
# Starts the Windows program under Wine, in a Wine prefix and on an X server of its own, and from
# outside as a person would: splits a file through the real file and folder dialogs (the system's
# own, here Wine's) and message boxes, checks the pieces, the checksum list and the join script
# (which the Windows command interpreter then runs), joins the pieces on the merge page and compares
# the result with the source, and closes the window. Every wait has a time limit.
# Runs in the environment scripts/windows-common.sh's windows_env gives (WINEPATH to the Qt DLLs).
# Usage: WineEndToEnd.sh path/to/wine path/to/quorzel-gui.exe [folder to keep pictures of the window in]
set -euo pipefail
wine=$1
program=$2
shots=${3:-}
source "$(dirname "$0")/XvfbSession.sh"
shot() { [ -z "$shots" ] || import -window root -crop "${WIDTH}x$HEIGHT+$X+$Y" "$shots/$1.png"; }
# The program's own prefix: its single-instance pipe and its settings meet no other test's.
export WINEPREFIX=$work/wineprefix
# The window runs on the system's platform, not the offscreen one of the in-process tests.
unset WINEQT_QPA_PLATFORM WINEQT_QPA_FONTDIR
wine_cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  gui=""
  cleanup
}
trap wine_cleanup EXIT

# The program sees the host's files on drive Z:.
windows() { printf 'Z:%s' "${1//\//\\}"; }
# Whether the window W shows dark text on a light ground in the strip at X, Y of it (W's own
# coordinates; a strip as wide as W when the width is 0), as it does once it is drawn.
drawn() {
  local geometry x y width v
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  x=$(sed -n 's/^X=//p' <<<"$geometry") y=$(sed -n 's/^Y=//p' <<<"$geometry")
  width=$4
  [ "$width" != 0 ] || width=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
  v=$(import -window root -crop "${width}x$5+$((x + $2))+$((y + $3))" -colorspace Gray \
    -format '%[fx:minima] %[fx:maxima]' info: 2>/dev/null) || return 1
  awk -v v="$v" 'BEGIN { split(v, m, " "); exit !(m[1] < 0.35 && m[2] > 0.8) }'
}
# The newest dialog or box, once it is there and drawn (text at X, Y of it).
shown() {
  local what=$1
  until_true 30 has_other || fail "no $what"
  dialog=$(others | tail -1)
  until_true 10 drawn "$dialog" "$2" "$3" "$4" "$5" || fail "$what is not drawn"
}
# The file dialogs: the name box (with "File name:" to its left) takes the whole path, which
# replaces what it held, and Return chooses it; typing again if the dialog stayed.
choose() {
  shown "$1 dialog" 190 436 54 16
  for _ in 1 2 3; do
    xdotool key End shift+Home type --delay 5 "$(windows "$2")"
    xdotool key Return
    until_true 5 gone "$dialog" && return 0
  done
  fail "$1 dialog still open"
}
# A box: keys to it (again if it stayed), then it must be gone.
answer() {
  local what=$1
  shift
  shown "$what" 0 8 0 60
  for _ in 1 2 3; do
    xdotool key "$@"
    until_true 5 gone "$dialog" && return 0
  done
  fail "$what still open"
}

# The prefix is made before the window starts, outside the time a start may take.
"$wine" wineboot -i >/dev/null 2>&1 || fail "no Wine prefix"
mkdir -p "$work/src" "$work/out"
head -c $((3 * 1024 * 1024 + 17)) /dev/urandom >"$work/src/movie.bin"

# Started in the scratch folder, where the dialogs open.
(cd "$work" && exec "$wine" "$program" >"$work/gui.log" 2>&1) &
gui=$!
until_true 60 bash -c "xdotool search --onlyvisible --pid $gui >/dev/null 2>&1" || fail "no window"
wid=$(xdotool search --onlyvisible --pid "$gui" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 700 ] && [ "$HEIGHT" = 524 ] || fail "window is ${WIDTH}x$HEIGHT"
until_true 20 drawn "$wid" 18 163 80 14 || fail "the split page is not drawn"

# Split page: the source, the folder, two pieces (the plan for two is the default), Split, Yes.
click 303 189
choose "open" "$work/src/movie.bin"
until_true 10 has_text 40 183 200 10 || fail "no source shown"
click 642 189
choose "folder" "$work/out"
until_true 10 has_text 380 183 200 10 || fail "no folder shown"
shot split-ready
click 482 462
answer "split question" alt+y
answer "split success" alt+n
until_true 10 no_text 40 183 200 10 || fail "the source is still shown after the split"

cd "$work/out"
[ -f movie.bin.QuorzelSp0 ] && [ -f movie.bin.QuorzelSp1 ] || fail "no pieces"
[ ! -e movie.bin.QuorzelSp2 ] || fail "a third piece"
cat movie.bin.QuorzelSp0 movie.bin.QuorzelSp1 | cmp - ../src/movie.bin || fail "the pieces differ from the source"
# The list: both pieces, which match, and the whole file, which is the source.
[ "$(wc -l <movie.bin.sha256)" = 3 ] || fail "the list has $(wc -l <movie.bin.sha256) lines"
sha256sum --quiet -c --ignore-missing movie.bin.sha256 || fail "the pieces do not match the list"
grep -qx "$(sha256sum ../src/movie.bin | cut -c1-64)  movie.bin" movie.bin.sha256 || fail "the list's whole-file line"
[ -s movie.bin.sh ] || fail "no shell join script"
# The batch file, as the command interpreter reads it, and run by it beside a copy of the pieces.
printf 'copy/b "movie.bin.QuorzelSp0"+"movie.bin.QuorzelSp1" "movie.bin"\r\n' | cmp - movie.bin.bat ||
  fail "the batch file is $(od -c movie.bin.bat)"
mkdir ../bat
cp movie.bin.QuorzelSp0 movie.bin.QuorzelSp1 movie.bin.bat ../bat/
(cd ../bat && "$wine" cmd /c movie.bin.bat </dev/null >/dev/null 2>&1) || fail "the batch file failed"
cmp ../bat/movie.bin ../src/movie.bin || fail "the batch file's join differs from the source"
cd "$work"

# Merge page: the set of a piece, the output, Merge, Yes.
click 204 50
click 614 293
choose "open" "$work/out/movie.bin.QuorzelSp1"
until_true 10 has_text 60 195 200 8 || fail "the set was not listed"
click 484 313
choose "save" "$work/joined.bin"
until_true 10 has_text 40 306 200 10 || fail "no output shown"
click 483 462
answer "merge question" alt+y
answer "merge success" alt+n
cmp "$work/src/movie.bin" "$work/joined.bin" || fail "the joined file differs from the source"

# Close; the exit question is answered with Yes.
click 673 9
answer "exit question" alt+y
until_true 20 bash -c "! kill -0 $gui 2>/dev/null" || fail "the window did not close"
wait "$gui" || fail "the program ended with $?"
gui=""
echo "Windows program end to end under Wine: passed"
