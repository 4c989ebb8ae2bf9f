# Sourced by the end-to-end tests: a scratch folder, an X server of the test's own, the program's
# channel and settings kept inside the test, and the small helpers they drive the window with.
# The caller sets `gui` to the program's process and `wid` to its main window once it runs;
# `keep=1` keeps the scratch folder.
work=$(mktemp -d)
server=""
gui=""
cleanup() {
  [ -n "$gui" ] && kill "$gui" 2>/dev/null || true
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  if [ "${keep:-0}" = 1 ]; then echo "screens kept in $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; import -window root "$work/failure.png" 2>/dev/null || true; keep=1; exit 1; }

# A display of its own: the server picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
# The program's channel and settings stay inside this test.
export QT_QPA_PLATFORM=xcb TMPDIR=$work HOME=$work XDG_CONFIG_HOME=$work/config
# In a sanitizer build, what the message bus library keeps to the end is not counted as a leak.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan-desktop.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset XDG_RUNTIME_DIR

# until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds or the time is up.
until_true() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  while ! "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
# The darkest grey in a strip of the window at X, Y (0 black .. 1 white), and whether it holds text.
darkest() { import -window root -crop "$3x$4+$((X + $1))+$((Y + $2))" -colorspace Gray -format '%[fx:minima]' info:; }
has_text() { awk -v v="$(darkest "$@")" 'BEGIN { exit !(v < 0.35) }'; }
click() { xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1; }
no_text() { ! has_text "$@"; }
# The program's windows other than the main window: its dialogs and boxes.
others() { xdotool search --all --onlyvisible --pid "$gui" 2>/dev/null | grep -vx "$wid" || true; }
has_other() { [ -n "$(others)" ]; }
no_other() { [ -z "$(others)" ]; }
gone() { ! xdotool search --all --onlyvisible --pid "$gui" 2>/dev/null | grep -qx "$1"; }
# Activates window W and waits until it holds the keyboard focus, so that keys go to it.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus() {
  xdotool windowfocus --sync "$1"
  until_true 5 focused "$1" || true
}
# In the toolkit's file dialogs the whole name box is replaced by a full path and Return chooses it
# (a first Return may only take the completer's proposal).
choose() {
  until_true 20 has_other || fail "no $1 dialog"
  focus "$(others | tail -1)"
  xdotool key ctrl+a type --delay 5 "$2"
  for _ in 1 2 3; do
    xdotool key Return
    until_true 2 no_other && return 0
  done
  fail "$1 dialog still open"
}
# The main window's place and size, into X, Y, WIDTH and HEIGHT.
geometry() { eval "$(xdotool getwindowgeometry --shell "$wid")"; }
# Starts the program (the command and its arguments) and waits for its window: sets gui, wid and the
# window's geometry.
start_gui() {
  "$@" >"$work/gui.log" 2>&1 &
  gui=$!
  until_true 20 bash -c "xdotool search --onlyvisible --pid $gui >/dev/null 2>&1" || fail "no window"
  wid=$(xdotool search --onlyvisible --pid "$gui" | head -1)
  geometry
}
