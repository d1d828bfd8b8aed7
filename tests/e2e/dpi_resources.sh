#!/usr/bin/env bash
# The DPI is Xft.dpi, read once at the start: from the server's resources when the
# root window has them, else from the user's ~/.Xdefaults as Xlib reads it; 96 without
# either. Each row starts the program with a private HOME and reads the main window's
# fitted width, which grows with the DPI. A named pipe where Xlib would read a resource
# file never holds the start.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display

# The server's resources go back as they were however the script ends.
SAVED_RESOURCES="$E2E_TMP/resources"
xrdb -query >"$SAVED_RESOURCES" 2>/dev/null || true
restore_resources() {
  if [ -s "$SAVED_RESOURCES" ]; then xrdb -nocpp -load "$SAVED_RESOURCES"; else xrdb -remove; fi 2>/dev/null || true
}
trap 'restore_resources; e2e_cleanup' EXIT

HOME_DIR="$E2E_TMP/home"
mkdir -p "$HOME_DIR"

# width_with SERVER_RESOURCES XDEFAULTS [XENVIRONMENT]: the main window's width; "-" for none.
width_with() {
  if [ "$1" = - ]; then xrdb -remove; else printf '%s\n' "$1" | xrdb -nocpp -load; fi
  rm -f "$HOME_DIR/.Xdefaults"
  [ "$2" = - ] || printf '%s\n' "$2" >"$HOME_DIR/.Xdefaults"
  start_program "$VESK" HOME="$HOME_DIR" XENVIRONMENT="${3:-}"
  wait_for_main_window
  read -r _ _ WIDTH _ <<<"$(geometry "$MAIN")"
  xdotool key alt+F4
  wait_exit 10
  [ "$CODE" -eq 0 ] || fail "the program ended with $CODE"
}

echo "== the widths at 96, 120 and 144 dpi, from the server's resources"
width_with - - ; W96=$WIDTH
check "no resources anywhere: 96 dpi, 289 pixels wide (got $W96)" [ "$W96" -eq 289 ]
width_with 'Xft.dpi: 144' - ; W144=$WIDTH
check "the server's Xft.dpi 144 widens the window (got $W144)" [ "$W144" -gt "$W96" ]
width_with 'Xft.dpi: 120' - ; W120=$WIDTH
check "120 dpi lies between (got $W120)" [ "$W120" -gt "$W96" ] && [ "$W120" -lt "$W144" ]

echo "== ~/.Xdefaults"
width_with - 'Xft.dpi: 144'
check "Xft.dpi only in ~/.Xdefaults: 144 dpi (got $WIDTH)" [ "$WIDTH" -eq "$W144" ]
width_with - 'Xft*dpi: 120'
check "a loose binding there too: 120 dpi (got $WIDTH)" [ "$WIDTH" -eq "$W120" ]
width_with - 'Xft.dpi: 5000'
check "a DPI out of range there: 96 (got $WIDTH)" [ "$WIDTH" -eq "$W96" ]
width_with 'Xft.dpi: 120' 'Xft.dpi: 144'
check "the server's resources come first (got $WIDTH)" [ "$WIDTH" -eq "$W120" ]
width_with 'Vesk.unrelated: 1' 'Xft.dpi: 144'
check "server resources without Xft.dpi: ~/.Xdefaults is not read, as in Xlib (got $WIDTH)" [ "$WIDTH" -eq "$W96" ]
echo 'Xft.dpi: 120' >"$E2E_TMP/environment"
width_with - 'Xft.dpi: 144' "$E2E_TMP/environment"
check "the file XENVIRONMENT names overrides ~/.Xdefaults, as in Xlib (got $WIDTH)" [ "$WIDTH" -eq "$W120" ]

echo "== named pipes where Xlib reads resource files"
mkfifo "$E2E_TMP/pipe"
# pipe_holds_nothing "what" SERVER_RESOURCES XENVIRONMENT: the start does not wait on it.
pipe_holds_nothing() {
  if [ "$2" = - ]; then xrdb -remove; else printf '%s\n' "$2" | xrdb -nocpp -load; fi
  start_program "$VESK" HOME="$HOME_DIR" XENVIRONMENT="$3"
  if poll 10 main_window_shown && sleep 0.5; then pass "$1: the window shows"; else fail "$1: the window shows"; fi
  xdotool key alt+F4
  wait_exit 10
  check "$1: Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
}
rm -f "$HOME_DIR/.Xdefaults"; mkfifo "$HOME_DIR/.Xdefaults"
pipe_holds_nothing "~/.Xdefaults a pipe, no server resources" - ""
rm -f "$HOME_DIR/.Xdefaults"
pipe_holds_nothing "XENVIRONMENT a pipe, with server resources" 'Xft.dpi: 120' "$E2E_TMP/pipe"
finish
