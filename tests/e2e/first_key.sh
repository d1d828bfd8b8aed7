#!/usr/bin/env bash
# The first keys of the program's life, on a bare server: a key sent the moment
# the window maps (it may come before the input method is open) and one sent
# once the program is idle both arrive; a dead key followed by a letter composes
# on the very first press, also while xdotool remaps a spare keycode for it, and
# so does a Compose sequence; the idle program makes no wake-ups once it has
# started.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display
if wm_ready; then fatal "a window manager runs on $DISPLAY; this test needs a bare server"; fi

restore_layout() { setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_layout; e2e_cleanup' EXIT

# Edit1, which has the focus at start, should hold TEXT: copied out through the clipboard.
check_edit1() {
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is "$2"; then pass "$1"; else fail "$1 (clipboard: \"$(clipboard)\")"; fi
}
main_mapped() { [ -n "$(xdotool search --onlyvisible --pid "$PROG_PID" 2>/dev/null)" ]; }

# name | layout (empty: as it is) | keys sent right after the map | keys sent once idle | Edit1's text
cases=(
  "a key at the map, one at idle||7|8|78"
  "two keys once idle|||1 2|12"
  "a dead key on a real keycode|us(intl)||dead_acute e|é"
  "a dead key on a remapped keycode|us||dead_grave a|à"
  "a Compose sequence|us||Multi_key apostrophe e|é"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name layout early late want <<<"$row"
  echo "== $name"
  [ -n "$layout" ] && setxkbmap "$layout"
  start_program "$VESK"
  poll 10 main_mapped || fatal "the main window did not map"
  [ -n "$early" ] && xdotool key $early
  wait_for_main_window
  if [ -n "$late" ]; then
    check_idle 1
    xdotool key $late
  fi
  check_edit1 "Edit1 holds \"$want\"" "$want"
  check_idle 1
  xdotool key alt+F4
  wait_exit 10
  check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  restore_layout
done
finish
