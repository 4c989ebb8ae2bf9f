#!/usr/bin/env bash
# Builds the Windows package in one command: Qt for Windows (from the cache, or built first, which
# takes 20 to 40 minutes), the program and its tests in build-win/, then one staged installation
# (`cmake --install`) and from it, so that both hold the same files:
#   build-win/package/QuorzelFileSplitter-VERSION-win64.zip         unpack anywhere, run quorzel-gui.exe
#   build-win/package/QuorzelFileSplitter-VERSION-win64-setup.exe   installer (and uninstaller)
# Then it installs, starts and uninstalls the package under Wine (tests/package/InstallerTest.sh);
# QUORZEL_PACKAGE_TEST=0 leaves that out.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
source scripts/windows-common.sh

windows_configure
cmake --build build-win -j "$(nproc)"

version=$(sed -n 's/^#define QUORZEL_VERSION_TEXT "\(.*\)"$/\1/p' build-win/generated/Version.h)
name=QuorzelFileSplitter-$version
out=$PWD/build-win/package
stage=$out/$name
rm -rf "$out"
mkdir -p "$out"
cmake --install build-win --prefix "$stage" >/dev/null
# Qt and the compiler's runtime come with their symbols: without them the package is half the size.
find "$stage" -type f \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

(cd "$out" && zip -qrX "$name-win64.zip" "$name")

# The uninstaller removes exactly the staged files, then the folders if they are left empty.
files=$out/installed-files.nsh
{
  (cd "$stage" && find . -type f | sort) | while read -r f; do
    f=${f#./}
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
    d=${d#./}
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
} >"$files"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$files" -DICON="$PWD/build-win/app/quorzel-gui.ico" \
  -DOUTFILE="$out/$name-win64-setup.exe" app/windows/quorzel.nsi

if [ "${QUORZEL_PACKAGE_TEST:-1}" != 0 ]; then
  tests/package/InstallerTest.sh "$out/$name-win64-setup.exe" "$out/$name-win64.zip" "$version"
fi
echo "build-windows: $out/$name-win64.zip"
echo "build-windows: $out/$name-win64-setup.exe"
