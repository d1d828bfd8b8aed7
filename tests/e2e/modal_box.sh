#!/usr/bin/env bash
# The modal error boxes on a real server, with and without a window manager: while a
# box is open, a click on the main window leaves the box the active window, so that
# Return closes it; then the control that had the focus has it again, with its text,
# caret and selection as they were. Also: the main window given back its activation
# (by another client taking the focus, then a click on the banner or the focus handed
# back) keeps the text the user typed unselected.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
FAULTY="$(dirname "$VESK")/vesk-e2e-faulty"
[ -x "$FAULTY" ] || fatal "no program at $FAULTY"
ensure_display

# Screen places: the window at (0,0) with its 20-pixel menu bar. MaskEdit1 is at
# (16,208) of the client area, the banner across its top, the faulty area at (100,370).
FAULT_X=105 FAULT_Y=$((375 + MENU_BAR))

check_copy() {  # check_copy "what" TEXT: Ctrl+A, Ctrl+C in the focused box
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is "$2"; then pass "$1"; else fail "$1 (clipboard: \"$(clipboard)\")"; fi
}
start_faulty() {  # start_program with the fault named by $1
  "$FAULTY" "$1" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
}
box_window() { visible_program_windows | grep -v "^$MAIN\$" | head -n 1; }
box_open() { BOX="$(box_window)"; [ -n "$BOX" ]; }
box_closed() { [ -z "$(box_window)" ]; }

# type_into_mask1 TEXT: a click into MaskEdit1, its text replaced by TEXT.
type_into_mask1() {
  xdotool mousemove $((MASK1_X + 40)) $((MASK1_Y + 10)) click 1
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
}

escaped_error_box() {  # $1: what the session is
  echo "== an escaped error's box ($1)"
  start_faulty press
  wait_for_main_window
  type_into_mask1 ab
  xdotool mousemove "$FAULT_X" "$FAULT_Y" click 1
  poll 10 box_open || { fail "the fault opened no box"; return; }
  check "the box is titled after the program" [ "$(title_of "$BOX")" = "vesk" ]
  xdotool mousemove "$BANNER_X" "$BANNER_Y" click 1
  sleep 0.2  # let the click's focus traffic settle before the key
  xdotool key Return
  check "Return closes the box after a click on the main window" poll 5 box_closed
  xdotool type --delay 30 cd
  check_copy "MaskEdit1 has the focus again, its caret where it was" abcd
  xdotool key alt+F4
  wait_exit 10
  check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
}

application_error_box() {
  echo "== the Application Error box of a failed build"
  start_faulty build
  poll 10 app_window_known || { fail "no application window"; return; }
  APP="$(app_window)"
  box_shown() {  # sets BOX, and MAIN when the main window is on screen too
    local w
    BOX="" MAIN=""
    for w in $(visible_program_windows); do
      if [ "$(title_of "$w")" = "Application Error" ]; then BOX="$w"; else MAIN="$w"; fi
    done
    [ -n "$BOX" ]
  }
  poll 10 box_shown || { fail "no box"; return; }
  check "the box is titled Application Error" [ "$(title_of "$BOX")" = "Application Error" ]
  check "the line on stderr" grep -q "^Exception Exception in module vesk: kinds table: no row for TEdit.\$" "$E2E_TMP/stderr"
  if [ -n "$MAIN" ]; then
    xdotool mousemove "$BANNER_X" "$BANNER_Y" click 1
    sleep 0.2
  fi
  xdotool key Return
  wait_exit 10
  check "Return closes it and the program ends with 1 (got $CODE)" [ "$CODE" -eq 1 ]
}

reactivation_keeps_the_text() {  # $1: how the activation comes back
  echo "== re-activation: $1"
  start_program "$VESK"
  wait_for_main_window
  type_into_mask1 ab
  # Another client takes the focus.
  xdotool windowfocus --sync "$OTHER"
  case "$1" in
    click) xdotool mousemove "$BANNER_X" "$BANNER_Y" click 1 ;;
    focus) xdotool windowfocus --sync "$APP" ;;
  esac
  sleep 0.2
  xdotool type --delay 30 cd
  check_copy "the typed text was not selected again" abcd
  xdotool key alt+F4
  wait_exit 10
}

escaped_error_box "no window manager"
application_error_box

# A window of another client to take the focus: xev's.
xev -geometry 100x100+600+400 >/dev/null 2>&1 &
E2E_PIDS+=("$!")
other_known() { OTHER="$(xdotool search --name '^Event Tester$' 2>/dev/null | head -n 1)"; [ -n "$OTHER" ]; }
poll 10 other_known || fatal "xev made no window"
reactivation_keeps_the_text click
reactivation_keeps_the_text focus

start_icewm
escaped_error_box "icewm"
finish
