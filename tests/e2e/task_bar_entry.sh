#!/usr/bin/env bash
# The task-bar entry comes with the first window: on a server with no window manager,
# a client watching the root sees the main window made before the application window
# (which carries the entry) is mapped, and both mapped within the same start.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display

# xev watches the root's children; a root property set after it started shows that
# it is listening before the program starts.
XEV_LOG="$E2E_TMP/xev.log"
xev -root -event substructure -event property >"$XEV_LOG" 2>&1 &
E2E_PIDS+=("$!")
mark_seen() { xprop -root -f VESK_E2E_MARK 8s -set VESK_E2E_MARK x; grep -q VESK_E2E_MARK "$XEV_LOG"; }
poll 10 mark_seen || fatal "xev does not report the root's events"

echo "== the order of the start"
start_program "$VESK"
wait_for_main_window
app_hex="$(printf '0x%x' "$APP")" main_hex="$(printf '0x%x' "$MAIN")"
# event_line TYPE WINDOW: the line of the report of TYPE for WINDOW (0 when none).
event_line() {
  awk -v type="$1" -v w="$2" '
    /^[A-Za-z]+ event,/ { cur = $1; start = NR }
    cur == type && $0 ~ ("window " w "[,)]") && !(start in seen) { seen[start] = 1; if (!found) found = start }
    END { print found + 0 }' "$XEV_LOG"
}
mapped_seen() { [ "$(event_line MapNotify "$main_hex")" -gt 0 ]; }
poll 5 mapped_seen || fatal "no MapNotify for the main window ($main_hex)"
made="$(event_line CreateNotify "$main_hex")"
entry="$(event_line MapNotify "$app_hex")"
check "the main window is made (report at line $made)" [ "$made" -gt 0 ]
check "the application window is mapped after the main window is made (line $entry > $made)" [ "$entry" -gt "$made" ]

xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
