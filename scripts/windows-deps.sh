#!/usr/bin/env bash
# Cross-builds FreeType, libpng and googletest for Windows, statically, into
# DIR/<triple>/ (default build-win-deps/), from Debian's own source packages:
# the sources come through apt from the archive the system already uses, with a
# private sources list and lists folder, so the system's apt configuration stays
# as it is. A finished prefix is kept and reused.
#   scripts/windows-deps.sh x86_64-w64-mingw32|i686-w64-mingw32 [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
triple="$1"
root="$(realpath -m "${2:-build-win-deps}")"
prefix="$root/$triple"
jobs="${VESK_JOBS:-$(nproc)}"
[ -f "$prefix/.done" ] && exit 0
case "$triple" in
  x86_64-w64-mingw32) toolchain="$PWD/cmake/mingw-w64-x86_64.cmake" ;;
  i686-w64-mingw32) toolchain="$PWD/cmake/mingw-w64-i686.cmake" ;;
  *) echo "windows-deps: unknown target $triple" >&2; exit 1 ;;
esac

# The source tarballs, once for every target.
src="$root/sources"
if [ ! -f "$src/.done" ]; then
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
  # Only the upstream tarball is built; a mirror that lacks an update's Debian
  # files still serves it.
  for package in freetype libpng1.6; do
    (cd "$src" && apt-get "${apt_opts[@]}" source --download-only -qq "$package") ||
      ls "$src/${package}_"*.orig.tar.* >/dev/null 2>&1 ||
      { echo "windows-deps: no source of $package from apt" >&2; exit 1; }
  done
  touch "$src/.done"
fi

work="$root/work-$triple"
rm -rf "$work" && mkdir -p "$work" "$prefix"
tar -C "$work" -xf "$(ls "$src"/freetype_*.orig.tar.* | head -n1)"
tar -C "$work" -xf "$(ls "$src"/libpng1.6_*.orig.tar.* | head -n1)"
zlib=(-DZLIB_LIBRARY="/usr/$triple/lib/libz.a" -DZLIB_INCLUDE_DIR="/usr/$triple/include")
common=(-DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

cmake -S "$work"/freetype-*/ -B "$work/freetype-build" "${common[@]}" "${zlib[@]}" \
  -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$work/freetype-build" -j "$jobs" --target install >/dev/null

cmake -S "$work"/libpng-*/ -B "$work/libpng-build" "${common[@]}" "${zlib[@]}" \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
cmake --build "$work/libpng-build" -j "$jobs" --target install >/dev/null

cmake -S /usr/src/googletest -B "$work/gtest-build" "${common[@]}" -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF \
  -Dgtest_disable_pthreads=OFF >/dev/null
cmake --build "$work/gtest-build" -j "$jobs" --target install >/dev/null

rm -rf "$work"
touch "$prefix/.done"
echo "windows-deps: $prefix"
