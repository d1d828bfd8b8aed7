#!/usr/bin/env bash
# Alt selects the menu bar only when pressed and released with nothing between: an
# Alt+drag on the main window (which icewm grabs to move windows, so the program never
# hears the press) leaves the bar alone and the next key reaches the focused box, with
# and without a window manager.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display


alt_drag_then_type() {  # $1: what the session is
  echo "== Alt+drag on the banner, then a key ($1)"
  start_program "$VESK"
  wait_for_main_window
  read -r gx gy _ <<<"$(geometry "$MAIN")"
  local x=$((gx + BANNER_X)) y=$((gy + BANNER_Y))
  xdotool mousemove "$x" "$y"
  xdotool keydown alt mousedown 1
  xdotool mousemove $((x + 30)) $((y + 20))
  xdotool mousemove $((x + 60)) $((y + 40))
  xdotool mouseup 1
  xdotool keyup alt
  sleep 0.2
  xdotool type --delay 30 57
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is 57; then pass "the keys reached Edit1 ($1)"; else fail "the keys reached Edit1 ($1; clipboard: \"$(clipboard)\")"; fi
  xdotool key alt+F4
  wait_exit 10
  check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
}

alt_drag_then_type "no window manager"
start_icewm
alt_drag_then_type "icewm"
finish
