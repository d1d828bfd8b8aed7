#!/usr/bin/env bash
# The program under icewm: one task-bar entry with the title taken from the
# executable's name, the main window at (0,0) with no entry of its own,
# minimise and restore from the entry, the start-up show command, and the ways
# it ends (Alt+F4, the entry's Close, _NET_CLOSE_WINDOW, SIGTERM), each with 0.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display
start_icewm

menu_open() {  # one of icewm's menu windows is on screen
  local w
  for w in $(xwininfo -root -children | awk '/"IceMenu"/{print $1}'); do is_viewable "$w" && return 0; done
  return 1
}

click_entry() {  # button on the entry, in its middle
  xdotool mousemove --window "$(task_buttons | head -n 1)" 20 10 click "$1"
}

echo "== started as DATA.TOOL"
start_program "$(program_named "$VESK" DATA.TOOL)"
wait_for_main_window
check_layout
entries="$(task_bar_windows)"
check "one task-bar window (found $(echo "$entries" | wc -w))" [ "$(echo "$entries" | wc -w)" -eq 1 ]
check "the task-bar window is the application window" [ "$entries" = "$APP" ]
check "entry title is \"Data\" (found \"$(title_of "$APP")\")" [ "$(title_of "$APP")" = "Data" ]
check "icewm shows one task button" poll 5 bash -c '[ "$(xwininfo -id '"$(task_pane)"' -children | grep -c "^ \+0x")" -eq 1 ]'
check "main window skips task bar and pager" bash -c "xprop -id $MAIN _NET_WM_STATE | grep -q SKIP_TASKBAR && xprop -id $MAIN _NET_WM_STATE | grep -q SKIP_PAGER"
check "main window is transient for the application window" \
  [ "$(xprop -id "$MAIN" WM_TRANSIENT_FOR | awk '{printf "%d", $NF}')" = "$APP" ]
check_idle 2

# Without MOVE and RESIZE among its functions, the WM cannot move it.
xdotool mousemove 100 100 keydown alt mousedown 1 mousemove 300 300 mouseup 1 keyup alt
xdotool mousemove 100 100 click 1 key alt+F7 mousemove 400 400 click 1
sleep 0.3
xdotool key Escape
read -r gx gy _ <<<"$(geometry "$MAIN")"
check "Alt+drag and Alt+F7 leave it at (0,0) (found $gx,$gy)" [ "$gx,$gy" = "0,0" ]

click_entry 1
check "entry click minimises: WM_STATE Iconic" poll 5 bash -c '[ "$(xprop -id '"$APP"' WM_STATE | awk "/window state/{print \$NF}")" = Iconic ]'
check "main window unmapped while minimised" poll 5 bash -c '! xwininfo -id '"$MAIN"' | grep -q IsViewable'
click_entry 1
check "second click restores: WM_STATE Normal" poll 5 bash -c '[ "$(xprop -id '"$APP"' WM_STATE | awk "/window state/{print \$NF}")" = Normal ]'
check "main window back on screen" poll 5 is_viewable "$MAIN"
read -r gx gy _ <<<"$(geometry "$MAIN")"
check "restored at (0,0) (found $gx,$gy)" [ "$gx,$gy" = "0,0" ]
check "still skips the task bar after restoring" bash -c "xprop -id $MAIN _NET_WM_STATE | grep -q SKIP_TASKBAR"
check "still one task button" [ "$(task_button_count)" -eq 1 ]

xdotool mousemove 100 200 click 1  # activate by a click, then close with Alt+F4
sleep 0.2
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
check "no task button left" poll 5 bash -c '[ "$(xwininfo -id '"$(task_pane)"' -children | grep -c "^ \+0x")" -eq 0 ]'

echo "== started as vesk: Close from the entry's window menu"
start_program "$(program_named "$VESK" vesk)"
wait_for_main_window
check "entry title is \"vesk\" (found \"$(title_of "$APP")\")" [ "$(title_of "$APP")" = "vesk" ]
click_entry 3
check "the entry's window menu opens" poll 5 menu_open
xdotool key c
wait_exit 10
check "Close in the entry's menu ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== _NET_CLOSE_WINDOW on the entry (wmctrl -ic)"
start_program "$(program_named "$VESK" vesk)"
wait_for_main_window
wmctrl -ic "$APP"
wait_exit 10
check "wmctrl -ic ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== SIGTERM"
start_program "$(program_named "$VESK" vesk)"
wait_for_main_window
kill -TERM "$PROG_PID"
wait_exit 10
check "SIGTERM ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== VESK_SHOWCMD=7: minimised without activation"
before_focus="$(xdotool getwindowfocus 2>/dev/null || true)"
start_program "$(program_named "$VESK" vesk)" VESK_SHOWCMD=7
check "an entry appears" poll 10 bash -c '[ "$(xwininfo -id '"$(task_pane)"' -children | grep -c "^ \+0x")" -eq 1 ]'
wait_for_app_window
check "WM_STATE Iconic" poll 5 bash -c '[ "$(xprop -id '"$APP"' WM_STATE | awk "/window state/{print \$NF}")" = Iconic ]'
sleep 0.3
check "no program window on screen" [ "$(visible_program_windows | wc -l)" -eq 0 ]
check "the focus did not move to the program" [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$before_focus" ]
click_entry 1
check "one click restores the main window" poll 5 main_window_shown
MAIN="$(visible_program_windows | head -n 1)"
check_layout
xdotool key alt+F4
wait_exit 10
check "then Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== VESK_SHOWCMD=3: maximised, size still fitted"
start_program "$(program_named "$VESK" vesk)" VESK_SHOWCMD=3
wait_for_main_window
check "both maximised atoms" poll 5 bash -c "xprop -id $MAIN _NET_WM_STATE | grep -q MAXIMIZED_VERT && xprop -id $MAIN _NET_WM_STATE | grep -q MAXIMIZED_HORZ"
check_layout
kill -TERM "$PROG_PID"
wait_exit 10

echo "== VESK_SHOWCMD=2: ignored"
start_program "$(program_named "$VESK" vesk)" VESK_SHOWCMD=2
wait_for_main_window
check "not maximised" bash -c "! xprop -id $MAIN _NET_WM_STATE | grep -q MAXIMIZED"
check "not minimised" [ "$(wm_state "$APP")" = "Normal" ]
kill -TERM "$PROG_PID"
wait_exit 10

stop_icewm
finish
