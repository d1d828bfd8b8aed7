#!/usr/bin/env bash
# Installs what the build and the tests need (Debian 12), then configures and
# builds into build/ (or the folder given as $1 with extra CMake options after it).
# VESK_JOBS sets the number of parallel jobs (default: every core); apt waits for
# the package lock when another install holds it.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev lld ca-certificates
  libx11-dev libxext-dev libxcursor-dev libxtst-dev libx11-xcb-dev libxcb-shape0-dev libfreetype-dev libpng-dev libgtest-dev
  fonts-croscore
  xvfb icewm xdotool wmctrl x11-utils x11-xserver-utils xclip imagemagick
  desktop-file-utils appstream lintian dpkg-dev file man-db
  libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev at-spi2-core dbus-daemon dbus-bin python3-pyatspi
  openbox fluxbox fvwm3 herbstluftwm bspwm awesome evilwm enlightenment xfwm4
  orca
)
source scripts/lib/packages.sh
install_packages "${packages[@]}"

dir="${1:-build}"
shift || true
cmake -S . -B "$dir" -DVESK_WERROR=ON "$@" >/dev/null
# VESK_TARGETS limits the build to the targets named there (the sanitizer and fuzz
# trees need only their test and fuzz programs).
cmake --build "$dir" -j "${VESK_JOBS:-$(nproc)}" ${VESK_TARGETS:+--target $VESK_TARGETS}
