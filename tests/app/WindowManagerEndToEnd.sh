#!/usr/bin/env bash
# Starts the real program under a real window manager (openbox) on its own X server and drives it
# from outside: with a source, a folder and three pieces chosen, the maximise button maximises the
# window and the plan's figures are still drawn whole (compared with the same figures before,
# within a tolerance); a double click on the title restores it; a drag of the title moves the
# window by the drag's distance.
# Every wait has a time limit. Usage: WindowManagerEndToEnd.sh path/to/quorzel-gui
set -euo pipefail
program=$1
command -v openbox >/dev/null || { echo "openbox is not installed: skipped"; exit 77; }
source "$(dirname "$0")/XvfbSession.sh"
geometry_is() { geometry; [ "$X $Y $WIDTH $HEIGHT" = "$1" ]; }
# width_is OP: the window's width compared with 700 by test's OP ("=", "-gt").
width_is() { geometry; [ "$WIDTH" "$1" 700 ]; }
# crop NAME X Y W H: the screen's rectangle at window offset X, Y.
crop() { import -window root -crop "$4x$5+$((X + $2))+$((Y + $3))" +repage "$work/$1.png"; }
# Pixels of two crops that differ by more than a fifth of the scale.
differing() { compare -metric AE -fuzz 20% "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
until_true 20 managed || fail "openbox did not start"

mkdir -p "$work/src" "$work/out"
head -c $((3 * 1024 * 1024 + 17)) /dev/urandom >"$work/src/movie.bin"
start_gui "$program"
[ "$WIDTH $HEIGHT" = "700 524" ] || fail "window is ${WIDTH}x$HEIGHT"

# Split page (at 15,72): the source, the folder, then the spin control's up button: three pieces.
click 303 189
choose "open" "$work/src/movie.bin"
click 642 189
choose "folder" "$work/out"
# The plan box's figures row (the box at 33,209 in the window, the figures 95 below its top).
until_true 10 has_text 574 304 40 14 || fail "no piece count shown"
crop count2 574 302 40 18
click 279 259
count_changed() { crop count 574 302 40 18; [ "$(differing count2 count)" != 0 ]; }
until_true 10 count_changed || fail "the count did not change"
crop left 60 300 350 20
crop right 420 300 210 20

# Maximised: the figures are drawn as before, those anchored to the right moved with the right edge.
click 639 9
until_true 10 width_is -gt || fail "the maximise button did not maximise"
geometry
grow=$((WIDTH - 700))
left_whole() { crop maxleft 60 300 350 20; [ "$(differing left maxleft)" -le 12 ]; }
until_true 10 left_whole || fail "left figures differ after maximise by $(differing left maxleft) pixels"
crop maxright $((420 + grow)) 300 210 20
n=$(differing right maxright)
[ "$n" -le 12 ] || fail "right figures differ after maximise by $n pixels"

# A double click on the title restores. (One that maximises the normal window is checked in
# process: xdotool releases its clicks before the window manager has taken the first press for a
# move, which then swallows the second.)
xdotool mousemove $((X + 200)) $((Y + 15)) click --repeat 2 --delay 150 1
until_true 10 width_is = || fail "a double click on the title did not restore"

# A drag of the title moves the window by the drag.
geometry
x0=$X y0=$Y
xdotool mousemove $((x0 + 300)) $((y0 + 28)) mousedown 1
for step in 1 2 3 4 5 6; do xdotool mousemove $((x0 + 300 + 10 * step)) $((y0 + 28 + 5 * step)); done
xdotool mouseup 1
until_true 10 geometry_is "$((x0 + 60)) $((y0 + 30)) 700 524" ||
  fail "drag of (60, 30) from $x0 $y0 ended at $X $Y"

kill "$gui" 2>/dev/null || true
wait "$gui" 2>/dev/null || true
gui=""
kill "$wm" 2>/dev/null || true
echo "window manager end to end: passed"
