#!/usr/bin/env bash
# Typing into the edit boxes on a real server: Latin and Cyrillic into the E-number
# box, which keeps four characters; a click into the first data field and a paste
# from another program's clipboard; the text copied back out through the clipboard;
# the boxes' pixels in a screenshot; Alt+F4 ends the program with 0.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display

# The keyboard map goes back to plain US however the script ends.
restore_layout() { setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_layout; e2e_cleanup' EXIT

# Where the boxes are on the screen: the window at (0,0), its 20-pixel menu bar, then
# the client area. Edit1: GroupBox1 (16,80) + (8,34), 33 x 21. MaskEdit1: GroupBox2
# (8,168) + (8,40), 257 x 21.


# check_copy "what" TEXT: Ctrl+A, Ctrl+C in the focused box; the clipboard should read TEXT.
check_copy() {
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is "$2"; then pass "$1"; else fail "$1 (clipboard: \"$(clipboard)\")"; fi
}

has_x_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$APP" ]; }

# Dark pixels (text) in a rectangle of a screenshot: x y w h.
dark_pixels() {
  convert "$SHOT" -crop "$3x$4+$1+$2" +repage -colorspace gray -threshold 50% -negate \
    -format '%[fx:round(mean*w*h)]' info:
}

echo "== typing into Edit1"
start_program "$VESK"
wait_for_main_window
check "the program holds the X focus" poll 5 has_x_focus
xdotool type --delay 40 '123456'
check_copy "six digits typed into Edit1 leave four" 1234

echo "== Cyrillic into Edit1 with the us,ru map"
setxkbmap -layout us,ru
xdotool key ctrl+a
xdotool type --delay 40 'Жукиз'
check_copy "Cyrillic replaces the selection and stops at four" 'Жуки'
restore_layout

echo "== a click into MaskEdit1 and a paste from another program"
xdotool mousemove $((MASK1_X + 40)) $((MASK1_Y + 10)) click 1
printf 'Привет' | xclip -i -selection clipboard -loops 1 -verbose >"$E2E_TMP/xclip.log" 2>&1 &
XCLIP_PID=$!
E2E_PIDS+=("$XCLIP_PID")
poll 5 grep -q "Waiting for" "$E2E_TMP/xclip.log" || fatal "xclip did not take the clipboard"
xdotool key ctrl+v
check "xclip served the paste and ended" poll 5 bash -c '! kill -0 '"$XCLIP_PID"' 2>/dev/null'
check_copy "MaskEdit1 holds the pasted text" 'Привет'
check "the program offers UTF8_STRING" bash -c "timeout 5 xclip -o -selection clipboard -t TARGETS | grep -q UTF8_STRING"

echo "== what the screen shows"
SHOT="$E2E_TMP/edit_typing.png"
import -window root "$SHOT"
[ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" && cp "$SHOT" "$VESK_E2E_SHOTS/"
n="$(dark_pixels $((EDIT1_X + 3)) $((EDIT1_Y + 3)) 27 13)"
check "Edit1 shows its text ($n dark pixels)" [ "$n" -gt 40 ]
n="$(dark_pixels $((MASK1_X + 3)) $((MASK1_Y + 3)) 251 13)"
check "MaskEdit1 shows its text ($n dark pixels)" [ "$n" -gt 40 ]
n="$(dark_pixels $((MASK1_X + 3)) $((MASK1_Y + 3 + 40)) 251 13)"
check "MaskEdit2 is empty ($n dark pixels)" [ "$n" -eq 0 ]
sel="$(convert "$SHOT" -crop "251x13+$((MASK1_X + 3))+$((MASK1_Y + 3))" +repage -fill white +opaque '#0A246A' \
  -fill black -opaque '#0A246A' -negate -format '%[fx:round(mean*w*h)]' info:)"
check "MaskEdit1's text is selected in the highlight colour ($sel pixels)" [ "$sel" -gt 100 ]

echo "== Alt+F4"
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends it with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
