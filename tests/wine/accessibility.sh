#!/usr/bin/env bash
# Screen readers on Windows, under Wine: the program maps neither OLE Automation nor
# MSAA until a client first asks a window for its accessible object; an MSAA
# client of the project's own (vesk-msaa-client.exe, beside the program) then reads
# the main window against the table of expected nodes that the AT-SPI client reads
# too, types, hears the WinEvents of Tab, F10 and Esc, and performs default actions
# (msaa_client.cpp says what it checks); a UI Automation client through the C API
# (uia_client.cpp) reads the same table, AutomationIds and the focus. With the fault
# program, a click opens an error box, heard as a dialog start. Alt+F4 still ends
# the program with 0.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk.exe}"
[ -f "$VESK" ] || fatal "no program at $VESK"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"
DIR="$(dirname "$VESK")"
CLIENT="$DIR/vesk-msaa-client.exe"
FAULTY="$DIR/vesk-e2e-faulty.exe"
TABLE="$E2E_DIR/main_window_nodes.tsv"
[ -f "$CLIENT" ] && [ -f "$FAULTY" ] || fatal "no $CLIENT or $FAULTY"

main_window() { xdotool search --onlyvisible --name '^Vesk V 1\.0$' 2>/dev/null | head -n 1; }
main_known() { MAIN="$(main_window)"; [ -n "$MAIN" ]; }
start_wine_program() {  # start_wine_program EXE [ARGS...]: sets PROG_PID
  wine "$@" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
}
# Whether the program's process has one of Windows' libraries mapped (Wine's
# processes are Linux processes; the loader keeps the pid).
maps_library() { grep -qi "/$1\$" "/proc/$PROG_PID/maps"; }
maps_no_library() { ! maps_library "$1"; }
run_client() {  # run_client MODE [< table]: the client's lines, its exit code in CLIENT_CODE
  CLIENT_CODE=0
  timeout 60 wine "$CLIENT" "$@" >"$E2E_TMP/client.out" 2>"$E2E_TMP/client.err" || CLIENT_CODE=$?
  tr -d '\r' <"$E2E_TMP/client.out"
}

echo "== the main window through MSAA"
start_wine_program "$VESK"
poll 10 main_known || fatal "the program showed no main window"
sleep 0.5
# (Wine's own input-method and theme libraries map ole32 in every program.)
for lib in oleaut32.dll oleacc.dll; do
  check "before any client asks, $lib is not mapped" maps_no_library "$lib"
done
run_client main <"$TABLE"
check "the MSAA client finds no fault (code $CLIENT_CODE)" [ "$CLIENT_CODE" -eq 0 ]
check "the client's request mapped oleacc.dll" maps_library oleacc.dll
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== the main window through UI Automation"
start_wine_program "$VESK"
poll 10 main_known || fatal "the program showed no main window"
CLIENT="$DIR/vesk-uia-client.exe"
run_client <"$TABLE"
check "the UI Automation client finds no fault (code $CLIENT_CODE)" [ "$CLIENT_CODE" -eq 0 ]
check "its request mapped uiautomationcore.dll" maps_library uiautomationcore.dll
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
CLIENT="$DIR/vesk-msaa-client.exe"

echo "== an error box"
start_wine_program "$FAULTY" press
poll 10 main_known || fatal "the fault program showed no main window"
run_client box
check "the MSAA client hears the box (code $CLIENT_CODE)" [ "$CLIENT_CODE" -eq 0 ]
kill "$PROG_PID" 2>/dev/null || true
wait "$PROG_PID" 2>/dev/null || true
finish
