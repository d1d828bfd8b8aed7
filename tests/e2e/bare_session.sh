#!/usr/bin/env bash
# The program on a server with no window manager: it places itself at (0,0),
# keeps the X focus on its application window, handles Alt+F4 itself, ignores
# an iconic start (nothing could restore it), and ends with 0 on every signal
# of a session's end.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display
if wm_ready; then fatal "a window manager runs on $DISPLAY; this test needs a bare server"; fi

echo "== started as DATA.TOOL"
start_program "$(program_named "$VESK" DATA.TOOL)"
wait_for_main_window
check_layout
check "application window title is \"Data\" (found \"$(title_of "$APP")\")" [ "$(title_of "$APP")" = "Data" ]
check "the application window holds the X focus" poll 5 bash -c '[ "$(xdotool getwindowfocus 2>/dev/null)" = "'"$APP"'" ]'
check_idle 2
xdotool mousemove 100 200 click 1
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]

for sig in TERM HUP INT; do
  echo "== SIG$sig"
  start_program "$(program_named "$VESK" vesk)"
  wait_for_main_window
  kill "-$sig" "$PROG_PID"
  wait_exit 10
  check "SIG$sig ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
done

for cmd in 7 minimized; do
  echo "== VESK_SHOWCMD=$cmd without a window manager: shown normally"
  start_program "$(program_named "$VESK" vesk)" VESK_SHOWCMD=$cmd
  wait_for_main_window
  check_layout
  kill -TERM "$PROG_PID"
  wait_exit 10
done

for cmd in 3 maximized; do
  echo "== VESK_SHOWCMD=$cmd: maximised state, size still fitted"
  start_program "$(program_named "$VESK" vesk)" VESK_SHOWCMD=$cmd
  wait_for_main_window
  check "both maximised atoms" poll 5 bash -c "xprop -id $MAIN _NET_WM_STATE | grep -q MAXIMIZED_VERT && xprop -id $MAIN _NET_WM_STATE | grep -q MAXIMIZED_HORZ"
  check_layout
  xdotool key alt+F4
  wait_exit 10
  check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
done
finish
