#!/usr/bin/env bash
# Installs the Windows package under Wine as a user would, silently, in a Wine prefix of its own, and
# checks it: the program is there with every DLL and plugin it loads and nothing the zip lacks, the
# Start-menu entry and the file type of pieces are registered, the installed window starts on its
# own X server with a piece on its command line and lists that piece's set on the merge page; then
# a silent uninstall leaves no file and no registry key of the program, and keeps a file of the user's.
# Every wait has a time limit; none is a fixed sleep.
#   InstallerTest.sh SETUP.EXE ZIP VERSION
set -euo pipefail
setup=$(realpath "$1")
zip=$(realpath "$2")
version=$3
here=$(cd "$(dirname "$0")" && pwd)
# An X server of its own, a scratch folder ($work) and the helpers the window's tests use.
source "$here/../app/XvfbSession.sh"
trap 'wineserver -k >/dev/null 2>&1 || true; cleanup' EXIT

export WINEPREFIX=$work/wine WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
# No menu entries or file types of the test's Wine prefix on the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
# The installed program must find everything it needs in its own folder.
unset WINEPATH
wineboot -i >/dev/null 2>&1 || true
timeout 300 wineserver -w

drive=$WINEPREFIX/drive_c
target='C:\QuorzelTest\Splitter'
installed=$drive/QuorzelTest/Splitter
menu_entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorzel File Splitter.lnk"
classes='HKLM\Software\Classes'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\QuorzelFileSplitter'
# The default value of a registry key, or nothing when the key is not there.
reg_default() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p'; }
reg_has() { wine reg query "$1" >/dev/null 2>&1; }

# The installer ends when the installation is done.
timeout 300 wine "$setup" /S "/D=$target" || fail "the installer ended with $?"
timeout 300 wineserver -w

# What was installed is what the zip holds (beside the uninstaller), and it holds what the program loads.
(cd "$installed" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | sort) >"$work/installed.txt"
unzip -Z1 "$zip" | grep -v '/$' | sed 's|^[^/]*/||' | sort >"$work/zipped.txt"
diff "$work/zipped.txt" "$work/installed.txt" >"$work/difference.txt" ||
  fail "the installation and the zip differ: $(cat "$work/difference.txt")"
for f in quorzel-gui.exe quorzel.exe Oxmire.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6Network.dll \
  platforms/qwindows.dll styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
  uninstall.exe; do
  [ -f "$installed/$f" ] || fail "not installed: $f"
done
[ -f "$menu_entry" ] || fail "no Start-menu entry"

# Pieces from the first to the 998th open with the program; nothing else is claimed.
for i in 0 1 57 998; do
  [ "$(reg_default "$classes\\.QuorzelSp$i")" = Quorzel.Piece ] || fail ".QuorzelSp$i is not a piece"
done
! reg_has "$classes\\.QuorzelSp999" || fail ".QuorzelSp999 is claimed"
[ "$(reg_default "$classes\\Quorzel.Piece\\shell\\open\\command")" = "\"$target\\quorzel-gui.exe\" \"%1\"" ] ||
  fail "a piece opens with: $(reg_default "$classes\\Quorzel.Piece\\shell\\open\\command")"
wine reg query "$uninstall_key" /v DisplayVersion 2>/dev/null | grep -q "$version" || fail "no uninstall entry"

# The installed command line runs on its own and tells the version.
said=$(timeout 120 wine "$installed/quorzel.exe" --version 2>/dev/null | tr -d '\r')
[ "$said" = "quorzel $version" ] || fail "quorzel.exe --version said '$said'"

# A piece opened as Explorer opens it (through its file type) starts the installed window, which
# lists the piece's set on the merge page.
mkdir -p "$drive/pieces"
for i in 0 1 2; do head -c 2000 /dev/zero >"$drive/pieces/film.avi.QuorzelSp$i"; done
wine start /wait 'C:\pieces\film.avi.QuorzelSp1' >"$work/gui.log" 2>&1 &
gui=$!
named() { xdotool search --onlyvisible --name '^Quorzel File Splitter$' 2>/dev/null; }
until_true 90 named >/dev/null || fail "the installed program shows no window: $(cat "$work/gui.log")"
wid=$(named | head -1)
eval "$(xdotool getwindowgeometry --shell "$wid")"
pixel() { import -window root -crop "1x1+$((X + $1))+$((Y + $2))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -1; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
# The merge page's list is white where the split page shows its plan box, and holds the set's rows.
until_true 20 pixel_is 40 240 '#FFFFFF' || fail "not the merge page: $(pixel 40 240)"
until_true 20 has_text 40 200 200 8 || fail "the set was not listed"
until_true 20 has_text 40 244 200 8 || fail "the third piece was not listed"
kill "$gui" 2>/dev/null || true
wineserver -k
wait "$gui" 2>/dev/null || true
gui=""

# A file of the user's in the program's folder survives the uninstall, and so does that folder.
echo "notes" >"$installed/my notes.txt"
timeout 120 wine "$installed/uninstall.exe" /S || fail "the uninstaller ended with $?"
# The uninstaller runs on from a copy of itself; the Wine server ends once it has finished.
timeout 300 wineserver -w || fail "the uninstaller did not finish"
[ -f "$installed/my notes.txt" ] || fail "the user's file was removed"
left=$(cd "$installed" && find . ! -name . ! -name 'my notes.txt')
[ -z "$left" ] || fail "left after uninstalling: $left"
rm "$installed/my notes.txt"
! [ -e "$menu_entry" ] || fail "the Start-menu entry is left"
for key in "$classes\\.QuorzelSp0" "$classes\\.QuorzelSp998" "$classes\\Quorzel.Piece" "$uninstall_key"; do
  ! reg_has "$key" || fail "left in the registry: $key"
done
echo "installer under Wine: passed"
