#!/usr/bin/env bash
# The install rules: `cmake --install` into a temporary DESTDIR under another
# prefix gives every desktop file, each valid by its ecosystem's own checker, and
# the installed program, started as the desktop entry says, shows its main window
# and ends with 0 on Alt+F4.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
BUILD="${1:?usage: $0 path/to/build-tree}"
PREFIX=/opt/vesk
ROOT="$E2E_TMP/root"
TAGLINE="Програма розшифровки Е кодов."

echo "== cmake --install --prefix $PREFIX, DESTDIR=$ROOT"
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix "$PREFIX" >"$E2E_TMP/install.log" 2>&1 ||
  fatal "cmake --install failed: $(tail -n 5 "$E2E_TMP/install.log")"
share="$ROOT$PREFIX/share"
for f in bin/vesk share/applications/vesk.desktop share/metainfo/example.qor.vesk.metainfo.xml \
    share/man/man1/vesk.1.gz share/doc/vesk/copyright share/doc/vesk/changelog.gz \
    share/vesk/screenshots/main-window.png; do
  check "installed $PREFIX/$f" [ -s "$ROOT$PREFIX/$f" ]
done
check "nothing installed outside DESTDIR's $PREFIX ($(cd "$ROOT" && ls))" [ "$(cd "$ROOT" && ls)" = "opt" ]

echo "== icons"
for size in 16 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/vesk.png"
  kind="$(file -b "$png" 2>/dev/null || true)"
  check "${size}x${size} icon is a ${size} x ${size} PNG with alpha ($kind)" \
    grep -q "^PNG image data, $size x $size, 8-bit/color RGBA" <<<"$kind"
done

echo "== desktop entry"
desktop="$share/applications/vesk.desktop"
out="$(desktop-file-validate "$desktop" 2>&1)" && code=0 || code=$?
check "desktop-file-validate accepts it, silently (exit $code: $out)" [ "$code" -eq 0 -a -z "$out" ]
entry() { sed -n "s/^$1=//p" "$desktop"; }
exec_line="$(entry Exec)"
check "Exec is the installed program ($exec_line)" [ "$exec_line" = "$PREFIX/bin/vesk" ]
check "Name is Vesk ($(entry Name))" [ "$(entry Name)" = "Vesk" ]
check "Name[ru] is given ($(entry 'Name\[ru\]'))" [ -n "$(entry 'Name\[ru\]')" ]
check "Comment[ru] is the tagline ($(entry 'Comment\[ru\]'))" [ "$(entry 'Comment\[ru\]')" = "$TAGLINE" ]
check "Icon is the themed icon vesk ($(entry Icon))" [ "$(entry Icon)" = "vesk" ]
check "Categories has Utility ($(entry Categories))" grep -q "\(^\|;\)Utility;" <<<"$(entry Categories)"

echo "== AppStream metainfo"
metainfo="$share/metainfo/example.qor.vesk.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" && code=0 || code=$?
check "appstreamcli validate --no-net accepts it (exit $code)" [ "$code" -eq 0 ] || echo "$out"
check "its launchable is the desktop entry" grep -q '<launchable type="desktop-id">vesk.desktop</launchable>' "$metainfo"
check "it names a screenshot by an https address" grep -q '<image type="source"[^>]*>https://' "$metainfo"

echo "== manual page"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/vesk.1.gz" 2>&1 >/dev/null)"
check "man renders it without warnings ($warnings)" [ -z "$warnings" ]
page="$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$share/man/man1/vesk.1.gz" 2>/dev/null)"
for want in "VESK_SHOWCMD" "EXIT STATUS" "maximized" "minimized" "$TAGLINE"; do
  check "it states \"$want\"" grep -qF -- "$want" <<<"$page"
done
exit_status="$(sed -n '/^EXIT STATUS$/,/^[A-Z][A-Z ]*$/p' <<<"$page")"
check "it states exit code 0 for a normal end" grep -qE "^ +0 +A normal end" <<<"$exit_status"
check "it states exit code 1 for an application error" grep -qE "^ +1 +An application error" <<<"$exit_status"

echo "== the installed program, started by its desktop entry"
ensure_display
start_program "$ROOT$exec_line"
wait_for_main_window
check_layout
wm_class="$(xprop -id "$APP" WM_CLASS 2>/dev/null || true)"
check "its windows' class is the entry's StartupWMClass ($wm_class)" grep -qF "\"$(entry StartupWMClass)\"" <<<"$wm_class"
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
