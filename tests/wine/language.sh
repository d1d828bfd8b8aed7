#!/usr/bin/env bash
# The desktop's language under Wine: with the prefix's user-interface language
# Russian, Ukrainian or English (Wine takes it from the process's locale: a
# compiled locale in a private LOCPATH and LANG), an edit box's context menu
# speaks it, pixel for pixel as the X11 build's does with the same LANG.
#   language.sh vesk.exe [taskbar lister] [X11 vesk]  (the X11 build, default build/vesk)
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk.exe [lister] [path/to/x11/vesk]}"
X11_VESK="${3:-$E2E_DIR/../../build/vesk}"
[ -f "$VESK" ] || fatal "no program at $VESK"
[ -x "$X11_VESK" ] || fatal "no X11 build at $X11_VESK to compare with (scripts/setup.sh build)"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"

LOCALES="$E2E_TMP/locales"
mkdir -p "$LOCALES"
for l in ru_RU uk_UA en_US; do
  localedef -i "$l" -f UTF-8 "$LOCALES/$l.UTF-8" 2>/dev/null ||
    [ -d "$LOCALES/$l.UTF-8" ] || fatal "localedef could not compile $l.UTF-8 (Debian's locales package)"
done

main_shown() { xdotool search --onlyvisible --name '^Vesk V 1\.0$' >/dev/null 2>&1; }
menu_shot() {  # menu_shot FILE: the context menu of Edit1, then closes the program
  poll 10 main_shown || fatal "no main window"
  xdotool mousemove 30 144 click 3
  sleep 0.5
  import -window root -crop 300x300+0+100 "$1"
  xdotool key Escape alt+F4
  wait_exit 10
}
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

for l in ru_RU uk_UA en_US; do
  start_program "$X11_VESK" LANG="$l.UTF-8" LC_ALL= LC_MESSAGES=
  menu_shot "$E2E_TMP/x11-$l.png"
  env LOCPATH="$LOCALES" LANG="$l.UTF-8" LC_ALL= LC_MESSAGES= wine "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
  menu_shot "$E2E_TMP/wine-$l.png"
  n="$(differing "$E2E_TMP/x11-$l.png" "$E2E_TMP/wine-$l.png")"
  check "$l: the context menu is the X11 build's in that language ($n pixels differ)" [ "$n" = 0 ]
  [ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" && cp "$E2E_TMP/wine-$l.png" "$VESK_E2E_SHOTS/language-$l.png"
done
n="$(differing "$E2E_TMP/wine-ru_RU.png" "$E2E_TMP/wine-en_US.png")"
check "the Russian menu is not the English one ($n pixels differ)" [ "$n" != 0 ]
n="$(differing "$E2E_TMP/wine-uk_UA.png" "$E2E_TMP/wine-ru_RU.png")"
check "the Ukrainian menu is not the Russian one ($n pixels differ)" [ "$n" != 0 ]
finish
