#!/usr/bin/env bash
# The task bar under Wine: in a Wine virtual desktop that has one (the desktop
# named "shell"), a copy of the program named DATA.TOOL.exe has exactly one
# entry, titled "Data"; its main window and application window get no other.
source "$(dirname "$0")/../e2e/e2e_lib.bash"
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

echo "== Alt+F4 inside the desktop"
xdotool key alt+F4
wait_exit 15
check "the desktop closes with the program (code $CODE)" [ "$CODE" -ne 124 ]
finish
