#!/usr/bin/env bash
# Builds Qt 6 for 64-bit Windows (mingw-w64) from Debian's own qt6-base source package, the same
# version as the host's Qt so that the host's moc, rcc and uic serve, and installs it into a cache
# outside the repository. A Qt built earlier by the same script and toolchain is reused, and then
# the script only says where it is. The prefix is the last line on stdout; everything else goes to
# stderr:
#   prefix=$(nice -n 19 ./scripts/build-qt-windows.sh)
#   cmake -S . -B build-win-gui -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
#     -DQUORZEL_WINDOWS_QT_PREFIX="$prefix"
# Only what the program needs is built: Core, Gui, Widgets, Network, Test, the windows and offscreen
# platform plugins (the latter for the window's tests under Wine) and the windowsvista style. About
# 20 to 40 minutes on two cores (QUORZEL_QT_JOBS, default 2); the installed Qt takes some 70 MB, the
# source and build trees (some 1.2 GB while building) are removed afterwards.
set -euo pipefail
script=$(realpath "${BASH_SOURCE[0]}")
cd "$(dirname "$script")/.."
toolchain=$PWD/cmake/toolchain-mingw64-base.cmake
exec 3>&1 1>&2

packages=(dpkg-dev cmake ninja-build perl xz-utils g++-mingw-w64-x86-64 qt6-base-dev)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "build-qt-windows: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The cache key: the host's Qt (whose tools the build uses), the compiler, this script and the
# toolchain file; changing any of them builds a new Qt beside the old one.
source_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev) # e.g. 6.4.2+dfsg-10
qt_version=${source_version%%[+-]*}
key=$({
  cat "$script" "$toolchain"
  echo "$source_version"
  x86_64-w64-mingw32-g++-posix -dumpfullversion
} | sha256sum | cut -c1-12)
root=${XDG_CACHE_HOME:-$HOME/.cache}/quorzel
prefix=$root/qt-$qt_version-mingw64-$key

finished() { [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; }
if finished; then
  echo "$prefix" >&3
  exit 0
fi

# One build at a time: a second caller waits, and then finds the first one's result.
mkdir -p "$root"
exec 9>"$root/.qt-build.lock"
if ! flock -n 9; then
  echo "build-qt-windows: another build is running; waiting for it"
  flock 9
fi
if finished; then
  echo "$prefix" >&3
  exit 0
fi
# Work folders left by builds that failed or were killed (none can be running: we hold the lock).
rm -rf "$root"/.qt-build-*
work=$(mktemp -d "$root/.qt-build-XXXXXX")
echo "build-qt-windows: building Qt $source_version for Windows in $work"
echo "build-qt-windows: it goes to $prefix"

# The source comes through the machine's own apt configuration: every deb entry gets a deb-src
# twin in a sources list of our own, and apt reads only that list and keeps its indexes in our
# work folder, so the system's apt state is never changed and there is nothing to undo.
apt_dir=$work/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  if [ -f "$f" ]; then sed -n 's/^\([[:space:]]*\)deb\([[:space:]]\)/\1deb-src\2/p' "$f"; fi
done >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
  if [ -f "$f" ]; then sed 's/^Types:.*/Types: deb-src/' "$f" && echo; fi
done >"$apt_dir/parts/deb-src.sources"
apt_opts=(
  -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts"
  -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
  -o APT::Sandbox::User=root
)
# A repository without source packages fails its index but not the others.
apt-get "${apt_opts[@]}" update -qq || echo "build-qt-windows: some source indexes failed; going on"
cd "$work"
apt-get "${apt_opts[@]}" source --download-only "qt6-base=$source_version"
dpkg-source -x qt6-base_*.dsc src >/dev/null
rm -rf "$apt_dir" qt6-base_*

# The installed Qt chainloads the toolchain it was built with: a copy goes inside it, so it works
# from any clone and wherever the cache is moved.
cp "$toolchain" "$work/toolchain-mingw64.cmake"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
mkdir build
cd build
# Debian's source drops src/3rdparty/wintab, which tablet events need; 6.4 compiles the
# DirectWrite font database only with Direct2D, so directwrite3 goes too (GDI fonts remain).
# The offscreen platform plugin is built only with FreeType.
../src/configure -prefix "$prefix" -xplatform win32-g++ -qt-host-path /usr -release -shared \
  -nomake examples -nomake tests -no-opengl -no-dbus -no-icu -no-direct2d -qt-freetype \
  -qt-zlib -qt-pcre -qt-libpng -qt-doubleconversion -qt-harfbuzz -no-libjpeg -no-gif -no-ico -no-ssl -no-openssl \
  -no-feature-sql -no-feature-xml -no-feature-printsupport -no-feature-concurrent \
  -no-feature-vulkan -no-feature-tabletevent -no-feature-directwrite3 -no-feature-tuiotouch \
  -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain-mingw64.cmake" \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"

needed=(bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Network.dll bin/Qt6Test.dll
  plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll plugins/styles/qwindowsvistastyle.dll)
targets=$(ninja -t targets all)
for t in "${needed[@]}"; do
  if ! grep -q "^$t:" <<<"$targets"; then
    echo "build-qt-windows: configure left out $t"
    exit 1
  fi
done

ninja -j "${QUORZEL_QT_JOBS:-2}"
DESTDIR=$work/stage cmake --install . --strip >/dev/null
staged=$work/stage$prefix
cp "$work/toolchain-mingw64.cmake" "$staged/toolchain-mingw64.cmake"
sed -i 's|^set(__qt_initially_configured_toolchain_file .*|set(__qt_initially_configured_toolchain_file "${CMAKE_CURRENT_LIST_DIR}/../../../toolchain-mingw64.cmake")|' \
  "$staged/lib/cmake/Qt6/qt.toolchain.cmake"
grep -q 'CMAKE_CURRENT_LIST_DIR}/../../../toolchain-mingw64.cmake' "$staged/lib/cmake/Qt6/qt.toolchain.cmake"
for t in "${needed[@]}"; do
  [ -f "$staged/$t" ] || {
    echo "build-qt-windows: $t was not installed"
    exit 1
  }
done
# qmake's .prl and .pri files keep the build folder, harmlessly; CMake's files must not.
if leaks=$(grep -rl --include='*.cmake' -- "$work" "$staged"); then
  echo "build-qt-windows: the installed Qt's CMake files name the work folder:"
  echo "$leaks"
  exit 1
fi

# Only a complete Qt gets the name callers look for.
mv -T "$staged" "$prefix"
cd "$root"
rm -rf "$work"
echo "build-qt-windows: done in $((SECONDS / 60)) min $((SECONDS % 60)) s; $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix" >&3
