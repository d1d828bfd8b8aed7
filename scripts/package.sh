#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (or the folder given as $1) and prints its
# file name. The package's program links the system's shared FreeType and libpng
# (a distribution package carries no copies of libraries the distribution ships)
# and is compiled with Debian's hardening flags; CPack makes the package from the
# install rules and works out its dependencies with dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-deb}"

# Debian's flags without -g: the packaged program is stripped anyway.
export DEB_CFLAGS_STRIP=-g DEB_CXXFLAGS_STRIP=-g
CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
VESK_TARGETS="vesk vesk_install_files" scripts/setup.sh "$dir" \
  -DVESK_STATIC_FREETYPE=OFF -DVESK_STARTUP_LINK=OFF -DCMAKE_BUILD_TYPE=None >/dev/null
rm -f "$dir"/vesk_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/vesk_*.deb
