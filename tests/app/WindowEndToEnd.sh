#!/usr/bin/env bash
# Starts the real program on its own X server and drives it from outside as a person would: real
# clicks on the tabs, the skin buttons and the close button, a second start with a piece, and the
# exit question answered from the keyboard. What the window shows is read back from the screen.
# Every wait has a time limit; none is a fixed sleep. Usage: WindowEndToEnd.sh path/to/quorzel-gui
set -euo pipefail
program=$1
source "$(dirname "$0")/XvfbSession.sh"
pixel() { import -window root -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# At least N visible windows of process PID named as the program names its window and its boxes.
named() { xdotool search --all --onlyvisible --pid "$1" --name '^Quorzel File Splitter$' 2>/dev/null; }
has_windows() { [ "$(named "$1" | wc -l)" -ge "$2" ]; }

mkdir -p "$work/pieces"
for i in 0 1 2; do head -c 2000 /dev/zero >"$work/pieces/film.avi.QuorzelSp$i"; done

"$program" >"$work/gui.log" 2>&1 &
gui=$!
until_true 20 has_windows "$gui" 1 || fail "no window"
wid=$(named "$gui" | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 700 ] && [ "$HEIGHT" = 524 ] || fail "window is ${WIDTH}x$HEIGHT"

blue='#3A8BD5' red='#CC3A3A' green='#3AAA3F'
plan_box='#E1EFFC' # the split page's plan box, blue skin
until_true 10 pixel_is 300 28 "$blue" || fail "title area is $(pixel 300 28), not blue"
until_true 10 pixel_is 40 240 "$plan_box" || fail "split page not shown"

# Tabs: the merge page (its list is white there), then back.
click 204 50
until_true 10 pixel_is 40 240 '#FFFFFF' || fail "merge tab: $(pixel 40 240)"
click 76 50
until_true 10 pixel_is 40 240 "$plan_box" || fail "split tab: $(pixel 40 240)"

# Skins: red, then green.
click 547 11
until_true 10 pixel_is 300 28 "$red" || fail "red skin: $(pixel 300 28)"
click 532 11
until_true 10 pixel_is 300 28 "$green" || fail "green skin: $(pixel 300 28)"
import -window root "$work/green.png"

# Resize by the bottom right corner, then move by the title area (without a window manager the
# window does both itself).
geometry_is() { eval "$(xdotool getwindowgeometry --shell "$wid")"; [ "$X $Y $WIDTH $HEIGHT" = "$1" ]; }
x0=$X y0=$Y
xdotool mousemove $((X + 696)) $((Y + 520)) mousedown 1 mousemove $((X + 746)) $((Y + 545)) \
  mousemove $((X + 796)) $((Y + 570)) mouseup 1
until_true 10 geometry_is "$x0 $y0 800 574" || fail "resize: $X $Y $WIDTH $HEIGHT"
xdotool mousemove $((X + 300)) $((Y + 28)) mousedown 1 mousemove $((X + 280)) $((Y + 18)) \
  mousemove $((X + 260)) $((Y + 8)) mouseup 1
until_true 10 geometry_is "$((x0 - 40)) $((y0 - 20)) 800 574" || fail "move: $X $Y $WIDTH $HEIGHT"
# And never smaller than 700 x 524.
xdotool mousemove $((X + 796)) $((Y + 570)) mousedown 1 mousemove $((X + 500)) $((Y + 300)) \
  mousemove $((X + 400)) $((Y + 200)) mouseup 1
until_true 10 geometry_is "$X $Y 700 524" || fail "smallest size: $X $Y $WIDTH $HEIGHT"
# Maximise to the screen (1024 x 768, no panels) two pixels out and one pixel in at the bottom,
# then restore to the same place.
x0=$X y0=$Y
click 639 9
until_true 10 geometry_is "-2 -2 1028 769" || fail "maximise: $X $Y $WIDTH $HEIGHT"
# The restore button keeps its distance to the right edge.
xdotool mousemove $((X + WIDTH - 700 + 639)) $((Y + 9)) click 1
until_true 10 geometry_is "$x0 $y0 700 524" || fail "restore: $X $Y $WIDTH $HEIGHT"

# The split page shows no text where the merge list's rows will be.
! has_text 40 187 200 8 || fail "text where the rows go, before the set was handed over"
# A second start with a piece hands it over and ends; the first window lists the whole set.
"$program" "$work/pieces/film.avi.QuorzelSp1" >"$work/second.log" 2>&1 &
second=$!
until_true 10 bash -c "! kill -0 $second 2>/dev/null" || fail "second start still running"
wait "$second" || fail "second start ended with $?"
kill -0 "$gui" || fail "first instance gone"
# The rows of the set appear where the split page shows an empty edit box.
until_true 10 has_text 40 187 200 8 || fail "the set was not listed"
until_true 10 has_text 40 209 200 8 || fail "the third piece was not listed"
import -window root "$work/listed.png"

# Close through the close button; the exit question is answered with Yes.
click 673 9
until_true 10 has_windows "$gui" 2 || fail "no exit question"
box=$(named "$gui" | grep -vx "$wid" | head -1)
xdotool windowfocus --sync "$box"
xdotool key alt+y
until_true 10 bash -c "! kill -0 $gui 2>/dev/null" || fail "the window did not close"
wait "$gui" || fail "the program ended with $?"
gui=""
echo "end to end: passed"
