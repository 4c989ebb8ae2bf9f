# Sourced by the Windows scripts (from the repository's root): the environment the Windows programs
# run in under Wine, the configure step of build-win with the Qt for Windows, and the start of the
# Wine server.
#   source scripts/windows-common.sh
#   windows_configure [ARGS]  # Qt for Windows (built first when missing), then cmake -B build-win [ARGS]
#   windows_env               # WINEPREFIX, WINEPATH, WINEQT_* ... for what runs under Wine
#   wine_start                # a warm Wine server, stopped when the calling shell exits
# QUORZEL_WINDOWS_QT_PREFIX, when set, names the Qt for Windows to use instead.

# Sets QUORZEL_WINDOWS_QT_PREFIX to the Qt for Windows, which is built into its cache when missing
# (its prefix is the last line the build prints).
windows_qt_prefix() {
  if [ -z "${QUORZEL_WINDOWS_QT_PREFIX:-}" ]; then
    QUORZEL_WINDOWS_QT_PREFIX=$(nice -n 19 ./scripts/build-qt-windows.sh | tail -1)
    if [ -z "$QUORZEL_WINDOWS_QT_PREFIX" ]; then
      echo "windows: no Qt for Windows" >&2
      return 1
    fi
    export QUORZEL_WINDOWS_QT_PREFIX
  fi
}

# Wine reads WINEPATH as Windows paths: the host's root is drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

windows_env() {
  windows_qt_prefix
  local qt=$QUORZEL_WINDOWS_QT_PREFIX
  export WINEPREFIX=${WINEPREFIX:-$PWD/build-win/wineprefix}
  export WINEDEBUG=-all,err+module
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes its ANSI code page from the locale, and LC_ALL overrides LANG.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  # The Qt DLLs (their plugins are found from there) and the mingw-w64 runtime they were built with;
  # the build puts its own Oxmire.dll beside each program, as an installation does.
  local dirs=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)
  local d winepath=""
  for d in "${dirs[@]}"; do winepath+="${winepath:+;}$(windows_path "$d")"; done
  export WINEPATH=$winepath
  # Wine hands no QT_* variable on; WINEQT_* arrive as QT_*. The offscreen platform finds fonts only
  # in QT_QPA_FONTDIR: a folder with the Tahoma the window is laid out for (from the Wine fonts) and
  # nothing else. Given the whole Wine fonts folder, the default font resolves to another of its
  # faces and the list's captions come out blank.
  local fonts=$PWD/build-win/qpa-fonts
  mkdir -p "$fonts"
  cp -u /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts"/
  export WINEQT_QPA_PLATFORM=offscreen
  export WINEQT_QPA_FONTDIR
  WINEQT_QPA_FONTDIR=$(windows_path "$fonts")
  # The tests run headless; the end-to-end test of the window starts an X server of its own.
  unset DISPLAY
}

# Wine does not enforce the sector alignment of unbuffered transfers; a Debug build checks it
# itself (QUORZEL_WINDOWS_BUILD_TYPE=Debug).
windows_configure() {
  windows_qt_prefix
  cmake -S . -B build-win -G Ninja -DCMAKE_BUILD_TYPE="${QUORZEL_WINDOWS_BUILD_TYPE:-Release}" -DQUORZEL_WERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DQUORZEL_WINDOWS_QT_PREFIX="$QUORZEL_WINDOWS_QT_PREFIX" \
    "$@" >/dev/null
}

# Test discovery hangs when the Wine server first starts inside ctest's pipes: start and warm it
# here. Call after windows_env; the server is stopped when the calling shell exits.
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
