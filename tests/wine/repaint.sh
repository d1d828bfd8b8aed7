#!/usr/bin/env bash
# The screen after each input, pixel for pixel: one table of key and mouse steps
# (typing into every field, Tab and Shift+Tab around the window, a click into
# every field, a paste from an X client through the clipboard, a menu opened and
# closed, an edit box's context menu) is played first to the X11 build and then
# to vesk.exe under Wine, on the same server; the screen after each step of the
# Windows program must equal the X11 program's after the same step. What is
# typed, pasted or chosen only changes pixels that the program repaints in part,
# so a wrong partial repaint shows as a difference here.
#   repaint.sh vesk.exe [taskbar lister] [X11 vesk]  (the X11 build, default build/vesk)
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk.exe [lister] [path/to/x11/vesk]}"
X11_VESK="${3:-$E2E_DIR/../../build/vesk}"
[ -f "$VESK" ] || fatal "no program at $VESK"
[ -x "$X11_VESK" ] || fatal "no X11 build at $X11_VESK to compare with (scripts/setup.sh build)"
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || fatal "needs DISPLAY and WINEPREFIX (scripts/windows.sh)"

restore_layout() { setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_layout; e2e_cleanup' EXIT
setxkbmap -layout us,ru  # both layouts, before either program reads the map

# Screen coordinates (the menu bar is 20 rows) of the places clicked.
EDIT1="30 144" MASK1="130 238" MASK2="130 278" MASK3="130 318" MASK4="130 358" FILE_MENU="18 10"

# The steps: a name, then the xdotool arguments (":paste TEXT" serves TEXT from
# xclip first and then presses Ctrl+V).
STEPS=(
  "first frame|"
  "typing in Edit1|type --delay 30 1234"
  "Tab to the Search button|key Tab"
  "Tab to MaskEdit1|key Tab"
  "typing in MaskEdit1|type --delay 30 abc"
  "Tab, typing in MaskEdit2|key Tab type --delay 30 de"
  "Tab, typing in MaskEdit3|key Tab type --delay 30 fgh"
  "Tab, typing in MaskEdit4|key Tab type --delay 30 ij"
  "Tab round to Edit1|key Tab"
  "Shift+Tab to MaskEdit4|key shift+Tab"
  "Shift+Tab to MaskEdit3|key shift+Tab"
  "Shift+Tab twice to MaskEdit1|key shift+Tab shift+Tab"
  "click into Edit1|mousemove $EDIT1 click 1"
  "click into MaskEdit1|mousemove $MASK1 click 1"
  "click into MaskEdit2|mousemove $MASK2 click 1"
  "click into MaskEdit3|mousemove $MASK3 click 1"
  "click into MaskEdit4|mousemove $MASK4 click 1"
  "paste into MaskEdit4|:paste Привет"
  "click into MaskEdit2, Backspace|mousemove $MASK2 click 1 key End BackSpace"
  "F10, Down: the File menu|key F10 sleep 0.2 key Down"
  "Escape, Escape: closed|key Escape Escape"
  "a click opens the File menu|mousemove $FILE_MENU click 1"
  "the pointer on its second item|mousemove 50 44"
  "a click on the caption closes it|mousemove $FILE_MENU click 1"
  "the context menu of MaskEdit1|mousemove $MASK1 click 3"
  "the pointer on its Paste|mousemove 160 307"
  "Escape closes it|key Escape"
)

shot() { import -window root "$1" 2>/dev/null; }
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same() { [ "$(differing "$1" "$2")" = 0 ]; }
play() {  # play STEP: the step's input
  local input="${1#*|}"
  case "$input" in
    "") ;;
    :paste\ *)
      printf '%s' "${input#:paste }" | xclip -i -selection clipboard -verbose >"$E2E_TMP/xclip.log" 2>&1 &
      XCLIP_PID=$!
      E2E_PIDS+=("$XCLIP_PID")
      poll 5 grep -q "Waiting for" "$E2E_TMP/xclip.log" || fatal "xclip did not take the clipboard"
      xdotool key ctrl+v
      ;;
    *) # shellcheck disable=SC2086
       xdotool $input ;;
  esac
}
stop_xclip() {
  [ -n "${XCLIP_PID:-}" ] && { kill "$XCLIP_PID" 2>/dev/null || true; wait "$XCLIP_PID" 2>/dev/null || true; }
  XCLIP_PID=""
}
main_shown() { xdotool search --onlyvisible --name '^Vesk V 1\.0$' >/dev/null 2>&1; }
# The input has been handled once the screen stays the same for 0.3 s.
settled() {  # settled FILE
  local n
  shot "$1"
  for n in $(seq 30); do
    sleep 0.3
    shot "$E2E_TMP/again.png"
    same "$1" "$E2E_TMP/again.png" && return 0
    mv "$E2E_TMP/again.png" "$1"
  done
  return 1
}

echo "== the X11 build: the reference screens"
start_program "$X11_VESK"
poll 10 main_shown || fatal "the X11 build showed no main window"
for i in "${!STEPS[@]}"; do
  play "${STEPS[$i]}"
  settled "$E2E_TMP/ref$i.png" || fatal "the X11 build's screen did not settle after: ${STEPS[$i]%%|*}"
done
stop_xclip
xdotool key alt+F4
wait_exit 10
[ "$CODE" -eq 0 ] || fatal "the X11 build did not end with 0 (got $CODE)"

echo "== vesk.exe under Wine, step by step"
wine "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
PROG_PID=$!
E2E_PIDS+=("$PROG_PID")
poll 10 main_shown || fatal "vesk.exe showed no main window"
differing_steps=0
for i in "${!STEPS[@]}"; do
  play "${STEPS[$i]}"
  count="?"
  matches() { shot "$E2E_TMP/win$i.png"; count="$(differing "$E2E_TMP/ref$i.png" "$E2E_TMP/win$i.png")"; [ "$count" = 0 ]; }
  if poll 3 matches; then
    pass "${STEPS[$i]%%|*}: the X11 build's pixels"
  else
    fail "${STEPS[$i]%%|*}: $count pixels differ from the X11 build's"
    differing_steps=$((differing_steps + 1))
    [ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" &&
      cp "$E2E_TMP/ref$i.png" "$VESK_E2E_SHOTS/repaint-$i-x11.png" && cp "$E2E_TMP/win$i.png" "$VESK_E2E_SHOTS/repaint-$i-wine.png"
  fi
done
stop_xclip
echo "$differing_steps of ${#STEPS[@]} steps differ"
xdotool key alt+F4
wait_exit 10
check "Alt+F4 ends vesk.exe with exit code 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
