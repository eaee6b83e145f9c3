#!/usr/bin/env bash
# Installs Korvel from a build tree into an empty prefix, builds the minimal
# host outside the tree against that prefix alone (once through the CMake
# package, once through pkg-config) and prints a demo document with each.
#   check_sdk.sh BUILD_DIR DEMO_DB WORK_DIR [extra compiler flags]
set -euo pipefail
build=$(realpath "$1") database=$(realpath "$2") work=$3 flags=${4:-}
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

# What a host's folder holds: MDBConnect.ini beside the program, and an ODBC
# data source for the alias.
cat >"$work/odbc.ini" <<INI
[MainDatabase]
Driver=SQLite3
Database=$database
INI
export ODBCINI=$work/odbc.ini

print_demo() {
  local program=$1
  printf 'Provider=SQLite;Data Source=%s\r\n' "$database" >"$(dirname "$program")/MDBConnect.ini"
  local pdf=$work/$(basename "$(dirname "$program")").pdf
  "$program" 102 MainDatabase "$pdf" | tee "$work/out.txt"
  grep -qx 'pages: 4' "$work/out.txt" || { echo "check_sdk: expected the 4 pages of document 102" >&2; exit 1; }
  head -c 5 "$pdf" | grep -q '^%PDF-' || { echo "check_sdk: $pdf is no PDF" >&2; exit 1; }
}

echo "== the CMake package =="
cmake -S "$here/minimal_host" -B "$work/with-cmake" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$work/with-cmake" >/dev/null
print_demo "$work/with-cmake/minimal-host"

echo "== pkg-config =="
export PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name korvel.pc)")
mkdir -p "$work/with-pkg-config"
# shellcheck disable=SC2046,SC2086
c++ -std=c++17 -fPIC $flags "$here/minimal_host/main.cpp" -o "$work/with-pkg-config/minimal-host" \
  $(pkg-config --cflags --libs korvel) -Wl,-rpath,"$(pkg-config --variable=libdir korvel)"
print_demo "$work/with-pkg-config/minimal-host"

echo "== the Debian package =="
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/korvel_*.deb)
dpkg-deb -f "$deb" Depends | tee "$work/depends.txt"
for needed in libqt6widgets6 libodbc2 libpugixml1v5 qt6-qpa-plugins; do
  grep -q "$needed" "$work/depends.txt" || { echo "check_sdk: the package does not depend on $needed" >&2; exit 1; }
done
dpkg-deb -c "$deb" >"$work/contents.txt"
for file in lib/libkorvel.so.1.0.0 lib/libkorvel-legacy.so.1.0.0 include/korvel/korvel.h lib/cmake/Korvel/KorvelConfig.cmake \
  lib/pkgconfig/korvel.pc bin/korvel-host; do
  grep -q "/usr/$file\b" "$work/contents.txt" || { echo "check_sdk: no $file in $deb" >&2; exit 1; }
done
echo "check_sdk: both hosts printed document 102; $(basename "$deb") declares its dependencies"
