#!/usr/bin/env bash
# The Debian package: lintian finds no error in it; unpacked with dpkg-deb -x (not
# installed), it holds the desktop files under /usr and a stripped program whose
# every shared library comes from a package that it depends on; that program
# starts and shows its main window.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
DEB="${1:?usage: $0 path/to/package.deb}"
[ -s "$DEB" ] || fatal "no package at $DEB"

echo "== lintian"
lintian --fail-on error --display-info "$DEB" >"$E2E_TMP/lintian" 2>&1 && code=0 || code=$?
grep -v "running with root privileges" "$E2E_TMP/lintian" || true
check "lintian finds no error (exit $code)" [ "$code" -eq 0 ]

echo "== control fields"
field() { dpkg-deb -f "$DEB" "$1"; }
version="$(field Version)"
depends="$(field Depends)"
check "package vesk, section utils ($(field Package), $(field Section))" [ "$(field Package)/$(field Section)" = "vesk/utils" ]
check "Depends is worked out ($depends)" [ -n "$depends" ]

echo "== contents (dpkg-deb -x)"
ROOT="$E2E_TMP/root"
dpkg-deb -x "$DEB" "$ROOT"
for f in bin/vesk share/applications/vesk.desktop share/metainfo/example.qor.vesk.metainfo.xml \
    share/man/man1/vesk.1.gz share/doc/vesk/copyright share/doc/vesk/changelog.gz \
    share/icons/hicolor/16x16/apps/vesk.png share/icons/hicolor/32x32/apps/vesk.png \
    share/icons/hicolor/48x48/apps/vesk.png share/icons/hicolor/256x256/apps/vesk.png \
    lib/vesk/modules/vesk-atspi.so; do
  check "holds /usr/$f" [ -s "$ROOT/usr/$f" ]
done
check "everything under /usr ($(cd "$ROOT" && ls))" [ "$(cd "$ROOT" && ls)" = "usr" ]
others="$(dpkg-deb -c "$DEB" | awk '$2 != "root/root"' | head -n 3)"
check "every entry owned by root ($others)" [ -z "$others" ]
scripts="$(dpkg-deb -I "$DEB" | grep -oE 'postinst|postrm' | tr '\n' ' ' || true)"
check "no maintainer scripts: the screen-reader module needs no ldconfig ($scripts)" [ -z "$scripts" ]
check "the Exec line names /usr/bin/vesk" grep -qx "Exec=/usr/bin/vesk" "$ROOT/usr/share/applications/vesk.desktop"
changelog_version="$(zcat "$ROOT/usr/share/doc/vesk/changelog.gz" | sed -n '1s/^vesk (\([^)]*\)).*/\1/p')"
check "the change log's latest entry is the package's version ($changelog_version, $version)" [ "$changelog_version" = "$version" ]

program="$ROOT/usr/bin/vesk"
check "the program is stripped" bash -c "! readelf -S '$program' | grep -q '\.symtab'"
missing="$(ldd "$program" | grep 'not found' || true)"
check "every shared library is found ($missing)" [ -z "$missing" ]
for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path="$(ldd "$program" | awk -v l="$lib" '$1 == l {print $3} $1 ~ "/" l "$" {print $1}')"
  # dpkg knows a library by the path its package installed, which a merged /usr
  # can hide behind a link either way.
  owner=""
  for p in "$path" "$(readlink -f "$path")" "/$lib"; do
    [ -n "$owner" ] || owner="$( (dpkg -S "$p" 2>/dev/null || true) | head -n 1 | cut -d: -f1)"
  done
  check "$lib comes from $owner, which it depends on" grep -qE "(^|, )$owner( |,|$)" <<<"$depends"
done

echo "== the packaged program"
ensure_display
start_program "$program"
wait_for_main_window
check_layout
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
