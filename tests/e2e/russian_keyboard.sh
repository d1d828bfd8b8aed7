#!/usr/bin/env bash
# A keyboard map with only a Russian group (no Latin letters anywhere in it): Ctrl+A,
# Ctrl+C, Backspace, Ctrl+Z, Ctrl+X and Ctrl+V in the E-number box on the keys that
# carry those letters in Latin, Alt plus the key of U opens "UpDate", and Alt plus a
# letter that is nobody's access key leaves the bar alone so the next key reaches the box;
# then Ctrl+A, Ctrl+C with a Russian group in use beside a Latin one.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display

# The server's keyboard map goes back exactly as it was however the script ends.
SAVED_MAP="$E2E_TMP/keymap.xkb"
xkbcomp -w 0 "$DISPLAY" "$SAVED_MAP" 2>/dev/null || fatal "cannot save the keyboard map"
restore_map() { xkbcomp -w 0 "$SAVED_MAP" "$DISPLAY" 2>/dev/null || setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_map; e2e_cleanup' EXIT

# Edit1: the window at (0,0), its 20-pixel menu bar, GroupBox1 (16,80) + (8,34), 33 x 21.

check_clipboard() {  # "what" TEXT
  if poll 5 clipboard_is "$2"; then pass "$1"; else fail "$1 (clipboard: \"$(clipboard)\")"; fi
}
# Dark pixels (text) inside Edit1 on the screen.
edit1_ink() {
  import -window root "$E2E_TMP/shot.png"
  convert "$E2E_TMP/shot.png" -crop "27x13+$((EDIT1_X + 3))+$((EDIT1_Y + 3))" +repage -colorspace gray \
    -threshold 50% -negate -format '%[fx:round(mean*w*h)]' info:
}
# Empty: no ink but the caret, one line 13 pixels high.
edit1_empty() { [ "$(edit1_ink)" -le 13 ]; }
edit1_shows_text() { [ "$(edit1_ink)" -gt 20 ]; }

popups_shown() {
  local w
  for w in $(program_windows); do
    xwininfo -id "$w" 2>/dev/null | grep -q "Override Redirect State: yes" && is_viewable "$w" && echo "$w"
  done
  return 0
}
a_popup_shown() { [ -n "$(popups_shown)" ]; }
no_popup_shown() { [ -z "$(popups_shown)" ]; }

echo "== the map"
setxkbmap -layout ru || fatal "setxkbmap -layout ru failed"
check "the map names no Latin letter" bash -c '! xmodmap -pke | grep -Eqw "[a-zA-Z]"'
check "the A key is Cyrillic ef" bash -c 'xmodmap -pke | grep -q "= Cyrillic_ef Cyrillic_EF"'

start_program "$VESK"
wait_for_main_window

echo "== the edit keys on their Latin places"
# Ф is the key of A, С of C, Я of Z, Ч of X, М of V.
xdotool type --delay 40 12
xdotool key ctrl+Cyrillic_ef ctrl+Cyrillic_es
check_clipboard "Ctrl+A, Ctrl+C copy the box" 12
xdotool key ctrl+Cyrillic_ef BackSpace
check "Ctrl+A, Backspace empty the box" poll 5 edit1_empty
xdotool key ctrl+Cyrillic_ya
check "Ctrl+Z brings the text back" poll 5 edit1_shows_text
xdotool key ctrl+Cyrillic_ef ctrl+Cyrillic_che
check "Ctrl+X empties the box" poll 5 edit1_empty
xdotool key ctrl+Cyrillic_em ctrl+Cyrillic_em ctrl+Cyrillic_ef ctrl+Cyrillic_es
check_clipboard "Ctrl+X cut, Ctrl+V pasted twice" 1212

echo "== access keys"
xdotool key alt+Cyrillic_ghe
check "Alt plus the key of U opens UpDate" poll 5 a_popup_shown
xdotool key Escape Escape
check "Esc closes it" poll 5 no_popup_shown
# Ф (the key of A) is nobody's access key on the bar: after the release, the next
# key still reaches the box (the selection "1212" is typed over).
xdotool key ctrl+Cyrillic_ef alt+Cyrillic_ef
sleep 0.2
check "Alt plus a letter opens nothing" no_popup_shown
xdotool type --delay 40 5
xdotool key ctrl+Cyrillic_ef ctrl+Cyrillic_es
check_clipboard "the next key reached the box" 5
check "no menu opened on the way" no_popup_shown

echo "== a Russian group first, a Latin one second"
# The letters' key codes now come from the Latin group rather than from the keys' places.
setxkbmap -layout ru,us || fatal "setxkbmap -layout ru,us failed"
sleep 0.2
xdotool key End
xdotool type --delay 40 6
xdotool key ctrl+Cyrillic_ef ctrl+Cyrillic_es
check_clipboard "Ctrl+A, Ctrl+C with the Russian group in use" 56

echo "== Alt+F4"
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
