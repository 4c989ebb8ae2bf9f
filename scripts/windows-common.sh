# Sourced by the Windows scripts, from the repository's top folder: the environment the Windows
# programs run in under Wine, the configure step of build-win/, and the start of the Wine server.

# Wine's settings, and where the Windows programs find their DLLs. Needs windows_qt_prefix (set by
# windows_configure) for the Qt DLLs.
windows_env() {
  export WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}
  export WINEDEBUG=${WINEDEBUG:--all,err+module}
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes its ANSI code page from the locale, and LC_ALL overrides LANG.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  local gcc_dir
  gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
  local dirs=("${windows_qt_prefix:-}/bin" "$gcc_dir" /usr/x86_64-w64-mingw32/lib "$PWD/build-win/oxmire")
  local winepath="" d
  for d in "${dirs[@]}"; do
    [ -d "$d" ] && winepath+="${winepath:+;}$(winepath_of "$d")"
  done
  export WINEPATH=$winepath
}

# A POSIX folder as Wine names it: Wine's Z: drive is the root folder.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# Configures build-win/ with Qt for Windows (built first when the cache has none); extra arguments
# go to cmake. Sets windows_qt_prefix.
windows_configure() {
  windows_qt_prefix=$(nice -n 19 ./scripts/build-qt-windows.sh)
  cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE="${QUORZEL_WINDOWS_BUILD_TYPE:-Release}" -DQUORZEL_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DQUORZEL_WINDOWS_QT_PREFIX="$windows_qt_prefix" "$@" >/dev/null
}

# Starts the Wine server of WINEPREFIX and warms it up: test discovery hangs when the server first
# starts inside ctest's pipes. The server ends when the calling script does.
wine_start() {
  mkdir -p "$WINEPREFIX"
  # A persistent server left by an interrupted run would keep "wineserver -w" waiting for ever.
  wineserver -k >/dev/null 2>&1 || true
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w || true
  wineserver -p
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
