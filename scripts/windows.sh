#!/usr/bin/env bash
# The Windows build: installs the cross compilers and Wine (Debian 12 packages),
# cross-builds FreeType, libpng and googletest once (scripts/windows-deps.sh,
# kept in build-win-deps/), builds the 64-bit program with its fast tests into
# build-win64/ and the 32-bit program into build-win32/, then runs the fast tests
# under 64-bit Wine and the end-to-end tests under Wine on a private Xvfb, and
# makes the installer of each (packaging/windows/; the 64-bit one is run by a test).
# The 32-bit program is built and linked, not run: running it needs Wine's 32-bit
# half, whose install upgrades much of the host system.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VESK_JOBS:-$(nproc)}"

packages=(g++-mingw-w64-x86-64-posix dpkg-dev g++-mingw-w64-i686-posix libz-mingw-w64-dev wine wine64
          cmake pkg-config libgtest-dev fonts-croscore xvfb xdotool xclip x11-utils imagemagick nsis locales)
source scripts/lib/packages.sh
install_packages "${packages[@]}"

deps="$PWD/build-win-deps"
scripts/windows-deps.sh x86_64-w64-mingw32 "$deps"
scripts/windows-deps.sh i686-w64-mingw32 "$deps"

# Wine: a private prefix and home, one wineserver for the whole run. The server is
# started with its input and output closed: one started by the first Wine process
# inside the build would keep the build tool's output pipe open for ever.
source scripts/lib/windows-wine.sh
source scripts/lib/xvfb.sh
start_xvfb
start_wine "$PWD/build-win64/wine"
trap 'stop_wine; stop_xvfb' EXIT

configure() {  # configure DIR TRIPLE TOOLCHAIN [OPTIONS...]
  local dir="$1" triple="$2" toolchain="$3"
  shift 3
  PKG_CONFIG_LIBDIR="$deps/$triple/lib/pkgconfig:/usr/$triple/lib/pkgconfig" VESK_WIN_DEPS="$deps/$triple" \
    cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/$toolchain" -DVESK_WERROR=ON \
      -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/scripts/wine-run.sh" "$@" >/dev/null
}
echo "== Windows, 64-bit: build and fast tests under Wine"
configure build-win64 x86_64-w64-mingw32 mingw-w64-x86_64.cmake
cmake --build build-win64 -j "$jobs"
cmake --build build-win64 --target vesk-installer

echo "== Windows, 32-bit: build (not run)"
# Its rasteriser cannot run here; the 64-bit one makes the same strikes.
configure build-win32 i686-w64-mingw32 mingw-w64-i686.cmake \
  -DVESK_PREPARE_STRIKES_COMMAND="$PWD/scripts/wine-run.sh;$PWD/build-win64/vesk-prepare-strikes.exe" \
  -DVESK_PREPARE_PICTURES_COMMAND="$PWD/scripts/wine-run.sh;$PWD/build-win64/vesk-prepare-pictures.exe"
cmake --build build-win32 -j "$jobs" --target vesk
file build-win32/vesk.exe | grep -q "PE32 executable.*Intel 80386" ||
  { echo "windows: build-win32/vesk.exe is not a 32-bit Windows program" >&2; exit 1; }
# Its installer is made, not run: its stub, like any 32-bit program here, exits 0
# and installs nothing, so a run would pass falsely (tests/wine/installer.sh runs
# the 64-bit one).
cmake --build build-win32 --target vesk-installer
file build-win32/vesk-*-x86-setup.exe | grep -q "PE32 executable.*Intel 80386" ||
  { echo "windows: the 32-bit installer is not a 32-bit Windows program" >&2; exit 1; }

# tests/wine/repaint.sh compares the Windows program's screens with the X11 build's.
[ -x build/vesk ] || VESK_TARGETS=vesk scripts/setup.sh build

# The backend's own tests activate, minimise and focus real windows on the one X
# server: run beside each other, one test's window takes another's activation.
(cd build-win64 && ctest --output-on-failure -j "$jobs" -E '^Win32Backend' &&
   ctest --output-on-failure -R '^Win32Backend')
ls -l build-win64/vesk.exe build-win32/vesk.exe build-win64/vesk-*-setup.exe build-win32/vesk-*-setup.exe | awk '{print "windows: " $9 " " $5 " bytes"}'
