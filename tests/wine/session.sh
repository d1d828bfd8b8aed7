#!/usr/bin/env bash
# The Windows program under Wine on an X server (scripts/windows.sh prepares the
# prefix, the wineserver and the display): the main window at (0,0) with exactly
# the kept picture's pixels, typing Latin and Cyrillic into the E-number box, Tab,
# a paste from an X client through Wine's clipboard, F10 opening the program's own
# menu (not the system's menu loop), Alt+F4 and log-off with exit code 0 (the
# shutdown run inside the session's end), and
# the launcher's maximised and minimised start (STARTUPINFO's show command), the
# minimised one restored as its task-bar button would restore it.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk.exe [path/to/vesk-taskbar-entries.exe]}"
ENTRIES="${2:-}"
[ -f "$VESK" ] || fatal "no program at $VESK"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"
GOLDEN="$E2E_DIR/../golden/form1.png"

restore_layout() { setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_layout; e2e_cleanup' EXIT
# The keyboard map holds both layouts before Wine reads it at the program's start.
setxkbmap -layout us,ru

MENU_BAR=20
EDIT1_X=24 EDIT1_Y=$((114 + MENU_BAR))
MASK1_X=16 MASK1_Y=$((208 + MENU_BAR))

main_window() { xdotool search --onlyvisible --name '^Vesk V 1\.0$' 2>/dev/null | head -n 1; }
main_known() { MAIN="$(main_window)"; [ -n "$MAIN" ]; }
no_main_window() { [ -z "$(main_window)" ]; }
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
check_copy() {  # check_copy "what" TEXT: Ctrl+A, Ctrl+C in the focused box
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is "$2"; then pass "$1"; else fail "$1 (clipboard: \"$(clipboard)\")"; fi
}
# The window's pixels against the kept picture: the count of differing pixels.
differing_pixels() {
  import -window "$MAIN" "$E2E_TMP/main.png"
  compare -metric AE "$GOLDEN" "$E2E_TMP/main.png" null: 2>&1 || true
}
start_wine_program() {  # start_wine_program [start options...]: sets PROG_PID
  if [ "$#" -eq 0 ]; then
    wine "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  else
    wine start /wait "$@" /unix "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  fi
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
}

echo "== the main window"
start_wine_program
poll 10 main_known || fatal "the program showed no main window"
read -r x y w h <<<"$(geometry "$MAIN")"
check "the main window is at (0,0) ($x,$y)" [ "$x" -eq 0 ] && [ "$y" -eq 0 ]
check "the main window is frameless, 289 x 421 ($w x $h)" [ "$w" -eq 289 ] && [ "$h" -eq 421 ]
differing="?"
golden_matches() { differing="$(differing_pixels)"; [ "$differing" = 0 ]; }
poll 3 golden_matches || true
check "the main window's pixels are the kept picture's ($differing differ)" [ "$differing" = 0 ]

echo "== typing into Edit1"
xdotool type --delay 40 '123456'
check_copy "six digits typed into Edit1 leave four" 1234
xdotool key ctrl+a
xdotool type --delay 40 'Жукиз'
check_copy "Cyrillic replaces the selection and stops at four" 'Жуки'

echo "== Tab, and a paste from an X client"
xdotool mousemove $((MASK1_X + 40)) $((MASK1_Y + 10)) click 1
printf 'Привет\nвторая' | xclip -i -selection clipboard -loops 1 -verbose >"$E2E_TMP/xclip.log" 2>&1 &
XCLIP_PID=$!
E2E_PIDS+=("$XCLIP_PID")
poll 5 grep -q "Waiting for" "$E2E_TMP/xclip.log" || fatal "xclip did not take the clipboard"
xdotool key ctrl+v
check_copy "MaskEdit1 holds the paste up to its line break" 'Привет'
xdotool key Tab
xdotool type --delay 40 'ab'
check_copy "Tab moved the focus on to MaskEdit2" 'ab'

echo "== F10 belongs to the program's own menu bar"
shown_windows() { xdotool search --onlyvisible --classname 'vesk.exe' 2>/dev/null | wc -l; }
before="$(shown_windows)"
menu_open() { [ "$(shown_windows)" -gt "$before" ]; }
menu_closed() { [ "$(shown_windows)" -eq "$before" ]; }
xdotool key F10
sleep 0.2
xdotool key Down
check "F10, Down opens the File menu as the program's popup" poll 5 menu_open
xdotool key Escape Escape
check "Escape closes it" poll 5 menu_closed

echo "== Alt+F4"
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== the session's end"
# Wine's own trace of the program's window calls and messages shows where the
# shutdown ran: the main window hidden, then destroyed, inside the first
# WM_ENDSESSION (wineboot sends one to each window in turn; a program that only
# ended its loop there would take the next one first).
WINEDEBUG=+win,+msg start_wine_program
poll 10 main_known || fatal "the program showed no main window"
timeout 20 wine wineboot --end-session </dev/null >/dev/null 2>&1 || true
wait_exit 10
check "log-off (wineboot --end-session) ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
# The steps after the first WM_ENDSESSION, in order, for the main window's handle.
session_end_steps() {
  awk '
    /WIN_CreateWindowEx L"Vesk V 1\.0" L"VeskWindow"/ { want = 1; next }
    want && match($0, /NtUserCreateWindowEx hwnd 0x[0-9a-f]+ cs/) {
      main = substr($0, RSTART + 26, RLENGTH - 29); want = 0; next }
    /msg 16 \(WM_ENDSESSION\) .* wp 1/ { print (ended++ ? "another WM_ENDSESSION" : "WM_ENDSESSION"); next }
    !ended || main == "" { next }
    index($0, "show_window hwnd=" main ", cmd=0, was_visible 1") { print "hidden" }
    index($0, "NtUserDestroyWindow (" main ")") { print "destroyed" }
  ' "$E2E_TMP/stderr" | tr '\n' ' '
}
steps="$(session_end_steps)"
check "log-off: the main window hidden, then destroyed, inside the first WM_ENDSESSION ($steps)" \
  [ "$steps" = "WM_ENDSESSION hidden destroyed " ]

echo "== the launcher's show command"
start_wine_program /max
poll 10 main_known || fatal "no main window after start /max"
read -r x y w h <<<"$(geometry "$MAIN")"
check "maximised: shown at (0,0) in its own size ($x,$y ${w}x$h)" [ "$x$y$w$h" = "00289421" ]
xdotool key alt+F4
wait_exit 10
check "start /max: Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]

start_wine_program /min
sleep 1
program_runs() { ! program_ended; }
check "minimised: the process runs" program_runs
check "minimised: no main window on the screen" no_main_window
# Wine's task bar makes its buttons only as windows are created or destroyed, so
# a window shown minimised first has none there; the restore its button would
# send (SC_RESTORE to the minimised task-bar window) comes from a test client.
[ -n "$ENTRIES" ] || fatal "no task-bar lister given for the restore"
wine "$ENTRIES" restore </dev/null >"$E2E_TMP/restored" 2>/dev/null || true
check "minimised: the task-bar window is the program's ($(tr -d '\r' <"$E2E_TMP/restored" | tr '\n' '|'))" \
  grep -q '^vesk' "$E2E_TMP/restored"
check "minimised: a restore of its task-bar window shows the main window" poll 5 main_known
xdotool type --delay 40 '77'
check_copy "restored: typing reaches Edit1" 77
xdotool key alt+F4
wait_exit 10
check "start /min: Alt+F4 after the restore ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
