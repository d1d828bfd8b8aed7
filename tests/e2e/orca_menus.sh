#!/usr/bin/env bash
# The screen reader itself through the menus and the pop-ups: F10 and Alt alone
# select the bar, the arrows move across it and through the items (each item said
# with its shortcut), Esc closes a level and at last gives the field back; the edit
# box's context menu says its highlighted item and gives the field back on Esc. A
# table of steps sends keys and checks the words the screen reader says for each,
# read from its debug log.
source "$(dirname "$0")/../../scripts/lib/orca_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
orca_test "$VESK" "$0" "$@"
# The edit box's menu speaks the desktop's language: English here.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
start_program "$VESK"
poll 10 main_window_shown || fatal "the main window did not appear"
sleep 1

# KEYS | WORDS: xdotool key names, pressed in turn, or "type:TEXT"; WORDS: a part of
# one utterance (any case). A row with no KEYS is one more check of the step before.
STEPS=$(cat <<'TABLE'
Tab                 | Поиск
shift+Tab           | Введите число после буквы Е.
F10                 | Файл
Right               | Опции
Down                | Настройка обновления
Down                | Настройка програмы
Escape              | Опции
Right               | UpDate
Right               | Помощь
Down                | Справка
                    | F1
Down                | Сайт програмы
Escape Escape       | Введите число после буквы Е.
alt                 | Файл
Escape              | Введите число после буквы Е.
type:12             |
Menu Down           | Undo
Up                  | Select All
Escape              | Введите число после буквы Е.
TABLE
)

steps=0 spoken=0 last_keys="" said=""
while IFS='|' read -r keys words; do
  keys="$(echo "$keys" | sed -e 's/^ *//' -e 's/ *$//')"
  words="$(echo "$words" | sed -e 's/^ *//' -e 's/ *$//')"
  if [ -n "$keys" ]; then
    orca_mark
    case "$keys" in
    type:*) type_text "${keys#type:}" ;;
    *) send_keys $keys ;;
    esac
    steps=$((steps + 1))
    if [ -n "$words" ]; then poll 3 orca_heard "$words" || true; else sleep 0.7; fi
    said="$(orca_said | tr '\n' '/')"
    [ -n "$said" ] && spoken=$((spoken + 1))
    last_keys="$keys"
  fi
  if [ -z "$words" ]; then
    echo "     [$last_keys] said: $said"
  elif orca_said | grep -qiF -- "$words"; then
    pass "[$last_keys] says \"$words\" (said: $said)"
  else
    fail "[$last_keys] says \"$words\" (said: $said)"
  fi
done <<<"$STEPS"
echo "the screen reader spoke in $spoken of $steps steps"

xdotool key --clearmodifiers alt+F4
wait_exit 10
check "Alt+F4 ends the program with 0 (got $CODE)" [ "$CODE" -eq 0 ]

# An error box: the program with a fault under a press in its main window (at
# (100,370) of the client area, under the 20-pixel menu bar). The box joins the
# application's windows and its button is said; closed, the field that had the
# focus is said again.
FAULTY="$(dirname "$VESK")/vesk-e2e-faulty"
if [ -x "$FAULTY" ]; then
  echo "== an error box"
  "$FAULTY" press >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
  wait_for_main_window
  sleep 1
  orca_mark
  xdotool mousemove --window "$MAIN" 105 395 click 1
  # The screen reader hears the box join the application's windows, then says its
  # button. (It takes the box for the active window while it handles the click, so
  # the box's own activation is not said again.)
  box_added() { tail -n +"$((ORCA_MARK + 1))" "$ORCA_LOG" | grep -aq "children-changed:add for .*\[dialog | vesk\]"; }
  if poll 5 box_added; then pass "the error box joins the application's windows"
  else fail "the error box joins the application's windows"; fi
  if poll 5 orca_heard "OK push button"; then pass "the box's button is said ($(orca_said | tr '\n' '/'))"
  else fail "the box's button is said (said: $(orca_said | tr '\n' '/'))"; fi
  orca_mark
  send_keys Return
  if poll 5 orca_heard "Введите число после буквы Е."; then pass "closed, the field is said again"
  else fail "closed, the field is said again (said: $(orca_said | tr '\n' '/'))"; fi
  xdotool key --clearmodifiers alt+F4
  wait_exit 10
  check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
fi
stop_orca
[ -n "${VESK_ORCA_KEEP_LOG:-}" ] && cp "$ORCA_LOG" "$VESK_ORCA_KEEP_LOG"
finish
