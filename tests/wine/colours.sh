#!/usr/bin/env bash
# The desktop's colour scheme under Wine: colours set in the user's registry
# (HKCU\Control Panel\Colors, as the display settings write them) are what
# GetSysColor answers and what the program draws (probes of the face, a field and
# the menu bar). The classic scheme is put back at the end (scripts/lib/windows-wine.sh).
# A change while the program runs is not tried here: Wine 8.0 keeps the colours a
# process has read, so SetSysColors from another program sends WM_SYSCOLORCHANGE
# but the program's GetSysColor still answers the old values (a new process reads
# the new ones). The backend's own test changes them inside its process, and the
# toolkit's tests repaint on the change.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
source "$E2E_DIR/../../scripts/lib/windows-wine.sh"
VESK="${1:?usage: $0 path/to/vesk.exe path/to/vesk-taskbar-entries.exe}"
ENTRIES="${2:?usage: $0 path/to/vesk.exe path/to/vesk-taskbar-entries.exe}"
COLORS="$(dirname "$ENTRIES")/vesk-sys-colors.exe"
[ -f "$COLORS" ] || fatal "no $COLORS"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"
# The system's indices: COLOR_MENU, COLOR_WINDOW, COLOR_BTNFACE, COLOR_MENUBAR.
MENU=4 WINDOW=5 BTNFACE=15 MENUBAR=30
put_back() {
  wine "$COLORS" set $BTNFACE 212 208 200 $WINDOW 255 255 255 $MENU 212 208 200 $MENUBAR 212 208 200 \
    </dev/null >/dev/null 2>&1 || true
  wine_classic_colors || true
}
trap 'put_back; e2e_cleanup' EXIT

# Probes in the main window: the face (the data group), Edit1's field, the menu
# bar right of its captions.
FACE_AT=100,200 FIELD_AT=30,140 BAR_AT=280,10
main_window() { xdotool search --onlyvisible --name '^Vesk V 1\.0$' 2>/dev/null | head -n 1; }
main_known() { MAIN="$(main_window)"; [ -n "$MAIN" ]; }
probe() {  # probe X,Y: the main window's pixel there as #RRGGBB
  import -window "$MAIN" -crop "1x1+${1%,*}+${1#*,}" -depth 8 txt:- 2>/dev/null | tail -n 1 | awk '{print $3}'
}
probes() { echo "$(probe $FACE_AT) $(probe $FIELD_AT) $(probe $BAR_AT)"; }
probes_are() { SEEN="$(probes)"; [ "$SEEN" = "$1" ]; }

echo "== colours from the registry"
for v in "ButtonFace|200 230 180" "Window|250 240 200" "Menu|180 200 250" "MenuBar|180 200 250"; do
  wine reg add 'HKCU\Control Panel\Colors' /v "${v%%|*}" /d "${v#*|}" /f </dev/null >/dev/null 2>&1 ||
    fatal "cannot set ${v%%|*}"
done
got="$(wine "$COLORS" get $BTNFACE $WINDOW $MENU </dev/null | tr -d '\r' | paste -sd '|')"
check "GetSysColor answers the registry's colours ($got)" [ "$got" = "200 230 180|250 240 200|180 200 250" ]
wine "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
PROG_PID=$!
E2E_PIDS+=("$PROG_PID")
poll 10 main_known || fatal "the program showed no main window"
SEEN=""
if poll 5 probes_are "#C8E6B4 #FAF0C8 #B4C8FA"; then
  pass "face, field and menu bar drawn in the registry's colours"
else
  fail "face, field and menu bar: $SEEN, not #C8E6B4 #FAF0C8 #B4C8FA"
fi

import -window "$MAIN" "$E2E_TMP/colours.png"
[ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" && cp "$E2E_TMP/colours.png" "$VESK_E2E_SHOTS/wine-colours.png"
timeout 5 xdotool windowfocus "$MAIN" || true
xdotool key alt+F4
wait_exit 15
check "Alt+F4 ends it with code 0 (code $CODE)" [ "$CODE" -eq 0 ]
finish
