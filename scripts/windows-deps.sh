#!/usr/bin/env bash
# Cross-builds FreeType, libpng and googletest for Windows, statically, into
# DIR/<triple>/ (default build-win-deps/), from Debian's own source packages:
# the sources come through apt from the archive the system already uses, with a
# private sources list and lists folder, so the system's apt configuration stays
# as it is. libpng is built with Debian's patches; FreeType from its upstream
# tarball, as the prepared strikes were made with. A finished prefix is kept and
# reused.
#   scripts/windows-deps.sh x86_64-w64-mingw32|i686-w64-mingw32 [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
triple="$1"
root="$(realpath -m "${2:-build-win-deps}")"
prefix="$root/$triple"
jobs="${VESK_JOBS:-$(nproc)}"
[ -f "$prefix/.done-patched" ] && exit 0
case "$triple" in
  x86_64-w64-mingw32) toolchain="$PWD/cmake/mingw-w64-x86_64.cmake" ;;
  i686-w64-mingw32) toolchain="$PWD/cmake/mingw-w64-i686.cmake" ;;
  *) echo "windows-deps: unknown target $triple" >&2; exit 1 ;;
esac

# The source tarballs, once for every target.
src="$root/sources"
if [ ! -f "$src/.done-patched" ]; then
  mkdir -p "$src/lists/partial" "$src/archives/partial"
  # deb-src lines for the same archives and suites as the system's own deb lines.
  : >"$src/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$src/sources.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$src/debian-src.sources.tmp" &&
      cat "$src/debian-src.sources.tmp" >>"$src/deb822.sources" && printf '\n' >>"$src/deb822.sources"
  done
  rm -f "$src/debian-src.sources.tmp"
  mkdir -p "$src/parts"
  [ -f "$src/deb822.sources" ] && mv "$src/deb822.sources" "$src/parts/debian-src.sources"
  apt_opts=(-o Dir::Etc::SourceList="$src/sources.list" -o Dir::Etc::SourceParts="$src/parts"
            -o Dir::State::Lists="$src/lists" -o Dir::Cache::Archives="$src/archives"
            -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  apt-get "${apt_opts[@]}" update -qq
  # The newest version whose files the mirror serves: a mirror may list an update
  # (the security suite's) whose files it lacks, and the main suite's point
  # release of the same package has them.
  fetch_source() {  # fetch_source PACKAGE
    local package="$1" version
    (cd "$src" && apt-get "${apt_opts[@]}" source --download-only -qq "$package" 2>/dev/null) && return 0
    for version in $(apt-cache "${apt_opts[@]}" showsrc "$package" | sed -n 's/^Version: //p' | sort -u -r -V); do
      echo "windows-deps: $package: trying $version" >&2
      (cd "$src" && apt-get "${apt_opts[@]}" source --download-only -qq "$package=$version" 2>/dev/null) && return 0
    done
    return 1
  }
  fetch_source libpng1.6 || { echo "windows-deps: no source of libpng1.6 from apt" >&2; exit 1; }
  # FreeType: only the upstream tarball is built.
  fetch_source freetype || ls "$src"/freetype_*.orig.tar.* >/dev/null 2>&1 ||
    { echo "windows-deps: no source of freetype from apt" >&2; exit 1; }
  touch "$src/.done-patched"
fi

work="$root/work-$triple"
rm -rf "$work" && mkdir -p "$work" "$prefix"
tar -C "$work" -xf "$(ls "$src"/freetype_*.orig.tar.* | head -n1)"
# libpng with Debian's patches applied (the newest source package fetched); the
# checksums were checked by apt against the archive's signed index.
dsc="$(ls "$src"/libpng1.6_*.dsc | sort -V | tail -n1)"
dpkg-source --no-check -q -x "$dsc" "$work/libpng-debian" >/dev/null
zlib=(-DZLIB_LIBRARY="/usr/$triple/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triple/include")
common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake -S "$work"/freetype-*/ -B "$work/freetype-build" "${common[@]}" "${zlib[@]}" \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$work/freetype-build" -j "$jobs" --target install >/dev/null

cmake -S "$work/libpng-debian" -B "$work/libpng-build" "${common[@]}" "${zlib[@]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
cmake --build "$work/libpng-build" -j "$jobs" --target install >/dev/null

cmake -S /usr/src/googletest -B "$work/gtest-build" "${common[@]}" -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF \
  -Dgtest_disable_pthreads=OFF >/dev/null
cmake --build "$work/gtest-build" -j "$jobs" --target install >/dev/null

rm -rf "$work"
touch "$prefix/.done-patched"
echo "windows-deps: $prefix"
