#!/usr/bin/env bash
# The main menu on a real server: a click on "Файл" maps an override-redirect
# pop-up under the caption, Esc unmaps it, choosing "Выход" leaves the program
# running, and Alt+F4 with a menu open ends it with 0.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display

# The program's override-redirect windows (its pop-ups), mapped or not.
popups() {
  local w
  for w in $(program_windows); do
    xwininfo -id "$w" 2>/dev/null | grep -q "Override Redirect State: yes" && echo "$w"
  done
  return 0
}
shown_popups() {
  local w
  for w in $(popups); do is_viewable "$w" && echo "$w"; done
  return 0
}
one_popup_shown() { [ "$(shown_popups | wc -l)" -eq 1 ]; }
no_popup_shown() { [ -z "$(shown_popups)" ]; }
# Whether the root's tree lists the window (xwininfo prints ids in hex).
in_root_tree() { xwininfo -root -tree 2>/dev/null | grep -qi "$(printf '0x%x' "$1") "; }

start_program "$VESK"
wait_for_main_window
check "no pop-up at the start" no_popup_shown

echo "== a click on Файл"
xdotool mousemove 20 10 click 1
check "a pop-up is mapped" poll 5 one_popup_shown
POPUP="$(shown_popups | head -n 1)"
if [ -n "$POPUP" ]; then
  check "the root's tree lists it" in_root_tree "$POPUP"
  check "it is viewable" is_viewable "$POPUP"
  read -r px py pw ph <<<"$(geometry "$POPUP")"
  check "it stands under the caption (found $px,$py ${pw}x$ph)" test "$px" -eq 0 -a "$py" -ge 19 -a "$py" -le 20
  check "four items high (found $ph)" test "$ph" -ge 68 -a "$ph" -le 90
fi

echo "== Esc"
xdotool key Escape
check "Esc unmaps the pop-up" poll 5 no_popup_shown
xdotool key Escape  # and leaves the bar

echo "== choosing Выход"
xdotool mousemove 20 10 click 1
poll 5 one_popup_shown || fail "the menu opened again"
POPUP="$(shown_popups | head -n 1)"
if [ -n "$POPUP" ]; then
  read -r px py pw ph <<<"$(geometry "$POPUP")"
  # The last item: the middle of the lowest item row, inside the 3-pixel frame.
  xdotool mousemove $((px + pw / 2)) $((py + ph - 3 - 8))
  sleep 0.2
  xdotool click 1
fi
check "the pop-up closes" poll 5 no_popup_shown
sleep 0.5
check "the program still runs" bash -c '! grep -q "^State:.*Z" /proc/'"$PROG_PID"'/status && kill -0 '"$PROG_PID"
check "the main window is still on screen" is_viewable "$MAIN"

echo "== Alt+F4 with Файл open"
xdotool mousemove 20 10 click 1
poll 5 one_popup_shown || fail "the menu opened again"
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends the program with 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
