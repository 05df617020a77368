# Sourced by the scripts: configures the Windows cross build in folder $1 against the Qt for
# MinGW-w64 in $2 (from scripts/qt-mingw) and the libzip from scripts/libzip-mingw (built here
# when its cache lacks it); further arguments go to CMake. Qt's own toolchain file finds that Qt
# and loads the project's MinGW-w64 toolchain file.
loadout_configure_windows() {
  local build=$1 qt=$2 libzip
  shift 2
  libzip=$(bash scripts/libzip-mingw | tail -n 1)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -Dlibzip_DIR="$libzip/lib/cmake/libzip" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/toolchains/mingw-w64.cmake" "$@" >/dev/null
}
