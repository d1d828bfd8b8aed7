#!/usr/bin/env bash
# The task bar under Wine: in a Wine virtual desktop that has one (the desktop
# named "shell"), a copy of the program named DATA.TOOL.exe has exactly one
# entry, titled "Data"; its main window and application window get no other. The
# entry's window menu minimises the program and closes it; a click restores it,
# with the keyboard focus back in the main window.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk.exe path/to/vesk-taskbar-entries.exe}"
ENTRIES="${2:?usage: $0 path/to/vesk.exe path/to/vesk-taskbar-entries.exe}"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"
DESKTOP="shell,800x600"

cp "$VESK" "$E2E_TMP/DATA.TOOL.exe"
wine explorer /desktop="$DESKTOP" "$E2E_TMP/DATA.TOOL.exe" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
PROG_PID=$!
E2E_PIDS+=("$PROG_PID")

desktop_window() { xdotool search --name '^shell - Wine desktop$' 2>/dev/null | head -n 1; }
desktop_known() { DESK="$(desktop_window)"; [ -n "$DESK" ]; }
main_shown() { xdotool search --name '^Vesk V 1\.0$' >/dev/null 2>&1; }
poll 10 desktop_known || fatal "no Wine desktop window"
poll 10 main_shown || fatal "no main window in the desktop"

# What the task bar lists, by its rule, from inside the same desktop (which runs
# already: a lister that started the desktop itself would hold its output open).
entries() { timeout 10 wine explorer /desktop="$DESKTOP" "$ENTRIES" 2>/dev/null </dev/null | tr -d '\r'; }
entries_are_data() { [ "$(entries)" = "Data" ]; }
if poll 10 entries_are_data; then pass "one task-bar window, titled Data"; else fail "task-bar windows: $(entries | tr '\n' '|')"; fi
SHOT="$E2E_TMP/desktop.png"
import -window "$DESK" "$SHOT"
[ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" && cp "$SHOT" "$VESK_E2E_SHOTS/wine-taskbar.png"
colours() { convert "$SHOT" -crop "$1" +repage -format '%k' info:; }
# The task bar is the desktop's bottom 20 rows: Start, then one 180-pixel entry.
n="$(colours 180x16+59+582)"
check "the task bar shows an entry after Start ($n colours)" [ "$n" -gt 2 ]
n="$(colours 556x16+242+582)"
check "the task bar shows no second entry ($n colours)" [ "$n" -eq 1 ]

echo "== the entry's window menu: Minimize, a click to restore, Close"
# A pixel of the main window's client area: its face colour, or the desktop's.
pixel() { import -window "$DESK" -crop 1x1+100+200 -depth 8 txt:- 2>/dev/null | tail -n 1 | awk '{print $3}'; }
FACE="#D4D0C8"
main_on_screen() { [ "$(pixel)" = "$FACE" ]; }
main_gone() { [ "$(pixel)" != "$FACE" ]; }
check "the main window shows" poll 5 main_on_screen
xdotool mousemove --window "$DESK" 150 590 click 3
sleep 0.5
xdotool key n  # Mi&nimize
check "Minimize in the entry's menu hides the main window" poll 5 main_gone
xdotool mousemove --window "$DESK" 150 590 click 1
check "a click on the entry restores it" poll 5 main_on_screen
# The restored main window has the activation and Edit1 the focus again: typing
# reaches it with no click.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
xdotool type --delay 40 '102'
xdotool key ctrl+a ctrl+c
if poll 5 clipboard_is 102; then pass "after the restore typing reaches Edit1"; else fail "after the restore Edit1 holds \"$(clipboard)\""; fi
xdotool mousemove --window "$DESK" 150 590 click 3
sleep 0.5
xdotool mousemove --window "$DESK" 190 541 click 1  # Close, the menu's third item
wait_exit 15
check "Close in the entry's menu ends the program and its desktop (code $CODE)" [ "$CODE" -ne 124 ]
finish
