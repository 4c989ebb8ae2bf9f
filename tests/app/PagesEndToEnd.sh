#!/usr/bin/env bash
# Starts the real program on its own X server and, from outside as a person would, splits a file
# through the real file and folder dialogs and message boxes, then merges the pieces back on the
# merge page and compares the joined file with the source; then joins the set again after a piece
# changed and sees the join fail and leave nothing; then splits once more with the keyboard alone.
# Every wait has a time limit.
# Usage: PagesEndToEnd.sh path/to/quorzel-gui [folder to keep screenshots in]
set -euo pipefail
program=$1
shots=${2:-}
source "$(dirname "$0")/XvfbSession.sh"
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
# Waits for a dialog or box, focuses it and sends keys to it.
answer() {
  local what=$1; shift
  until_true 20 has_other || fail "no $what"
  local w
  w=$(others | tail -1)
  focus "$w"
  xdotool "$@"
  until_true 20 gone "$w" || fail "$what still open"
}

mkdir -p "$work/src" "$work/out"
head -c $((3 * 1024 * 1024 + 17)) /dev/urandom >"$work/src/movie.bin"

start_gui "$program"

# Split page (at 15,72): the source, the folder, two pieces, Split.
click 303 189
choose "open" "$work/src/movie.bin"
until_true 10 has_text 40 183 200 10 || fail "no source shown"
click 642 189
choose "folder" "$work/out"
until_true 10 has_text 380 183 200 10 || fail "no folder shown"
shot split-ready
click 482 462
answer "split question" key alt+y
# The success box offers to open the pieces' folder: No.
answer "split success" key alt+n
[ -f "$work/out/movie.bin.QuorzelSp0" ] && [ -f "$work/out/movie.bin.QuorzelSp1" ] || fail "no pieces"
[ ! -e "$work/out/movie.bin.QuorzelSp2" ] || fail "a third piece"
until_true 10 no_text 40 183 200 10 || fail "the source is still shown after the split"

# merge PIECE OUTPUT [SHOT]: on the merge page, lists PIECE's set, names the output, presses Merge
# and says Yes to the question (a screenshot named SHOT just before).
merge() {
  click 614 293
  choose "open" "$1"
  until_true 10 has_text 60 195 200 8 || fail "the set of $1 was not listed"
  click 484 313
  choose "save" "$2"
  until_true 10 has_text 40 306 200 10 || fail "no output shown"
  [ -z "${3:-}" ] || shot "$3"
  click 483 462
  answer "merge question" key alt+y
}

# Merge page: add a piece, name the output, Merge.
click 204 50
merge "$work/out/movie.bin.QuorzelSp1" "$work/joined.bin" merge-ready
answer "merge success" key alt+n
cmp "$work/src/movie.bin" "$work/joined.bin" || fail "the joined file differs from the source"
until_true 10 no_text 60 195 200 8 || fail "the list was not emptied"
shot merged

# A piece changed after the split (one byte, same length): the join is checked against the set's
# list, fails, and leaves no output.
byte=$(od -An -tu1 -j1000 -N1 "$work/out/movie.bin.QuorzelSp1")
# shellcheck disable=SC2059 # the format is the changed byte
printf "\\x$(printf %02x $(((byte + 1) % 256)))" |
  dd of="$work/out/movie.bin.QuorzelSp1" bs=1 seek=1000 conv=notrunc status=none
merge "$work/out/movie.bin.QuorzelSp0" "$work/damaged.bin"
answer "merge failure" key Return
[ ! -e "$work/damaged.bin" ] || fail "a join with a changed piece left its output"

# The keyboard alone: Ctrl+PgUp back to the split page (the focus on its source box), Tab to the
# box's button and Space for the dialog; the same for the folder; Tab to the count box and type 3;
# Tab to Split and Space; Return answers the question (Yes is its default), Escape the success box's
# offer to open the folder.
keys() {
  focus "$wid"
  xdotool key --delay 50 "$@"
}
mkdir -p "$work/keys"
keys ctrl+Prior
until_true 10 no_text 40 183 200 10 || fail "Ctrl+PgUp did not show the split page"
keys Tab space
choose "open (keyboard)" "$work/src/movie.bin"
until_true 10 has_text 40 183 200 10 || fail "no source shown (keyboard)"
keys Tab Tab space
choose "folder (keyboard)" "$work/keys"
until_true 10 has_text 380 183 200 10 || fail "no folder shown (keyboard)"
keys Tab Tab Tab ctrl+a 3 Tab Tab Tab
shot keyboard-split-ready
keys space
answer "split question (keyboard)" key Return
answer "split success (keyboard)" key Escape
for i in 0 1 2; do [ -f "$work/keys/movie.bin.QuorzelSp$i" ] || fail "no piece $i of the keyboard split"; done
[ ! -e "$work/keys/movie.bin.QuorzelSp3" ] || fail "a fourth piece of the keyboard split"
cat "$work/keys/movie.bin.QuorzelSp"{0,1,2} | cmp - "$work/src/movie.bin" || fail "the keyboard split's pieces differ"

# Close; the exit question is answered with Yes.
click 673 9
answer "exit question" key alt+y
until_true 10 bash -c "! kill -0 $gui 2>/dev/null" || fail "the window did not close"
wait "$gui" || fail "the program ended with $?"
gui=""
echo "pages end to end: passed"
