#!/usr/bin/env bash
# The screen reader itself against the program: the program starts while the screen
# reader runs (as a blind user's does), then a table of steps sends keys and checks
# the words the screen reader says for each (read from its debug log). A row marked
# "todo" is measured and shown but does not fail the test. At the end: the steps in
# which it spoke, the key presses it received from the program, and that Alt+F4
# still ends the program with 0.
source "$(dirname "$0")/../../scripts/lib/orca_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
orca_test "$VESK" "$0" "$@"

# KEYS | WORDS | todo
# KEYS: xdotool key names (several are pressed in turn), "type:TEXT" to type TEXT,
# or "start" for the program's start. WORDS: what must be said (a part of one
# utterance, any case); empty: the step only moves on. A row with no KEYS is one more
# check of the step before it.
STEPS=$(cat <<'TABLE'
start                 | Vesk V 1.0                   |
                      | Введите число после буквы Е. |
Tab                   | Поиск                        |
Tab                   | Название                     |
Tab                   | Применение                   |
shift+Tab             | Название                     |
type:ab cd            | d                            |
Home                  | a                            |
Right                 | b                            |
ctrl+Right            | ab                           |
End                   |                              |
BackSpace             | d                            |
KP_Enter              | Название                     |
                      | ab c                         | todo
Insert+t              | :                            |
KP_Subtract           | flat review                  |
KP_Add                |                              |
KP_Multiply           |                              |
Escape                |                              |
shift+Tab             | Поиск                        |
Tab                   | ab c                         | todo
TABLE
)

steps=0 spoken=0
run_step() {  # KEYS: sends them (or starts the program) and waits for the words
  local keys="$1"
  case "$keys" in
  start)
    if [ -z "${PROG_PID:-}" ]; then
      start_program "$VESK"
      poll 10 main_window_shown || fatal "the main window did not appear"
    fi ;;
  type:*) type_text "${keys#type:}" ;;
  *) send_keys $keys ;;
  esac
}
last_keys="" said=""
while IFS='|' read -r keys words todo; do
  keys="$(echo "$keys" | sed -e 's/^ *//' -e 's/ *$//')"
  words="$(echo "$words" | sed -e 's/^ *//' -e 's/ *$//')"
  todo="$(echo "$todo" | tr -d ' ')"
  if [ -n "$keys" ]; then
    orca_mark
    run_step "$keys"
    steps=$((steps + 1))
    # The words within a bound, or silence for a while. The bound is wide (a screen
    # reader on a loaded machine, with other tests running, can lag by seconds) save
    # for the rows still to do, whose words are not expected.
    if [ "$todo" = todo ]; then poll 3 orca_heard "$words" || true
    elif [ -n "$words" ]; then poll 10 orca_heard "$words" || true
    else sleep 0.7; fi
    said="$(orca_said | tr '\n' '/')"
    [ -n "$said" ] && spoken=$((spoken + 1))
    last_keys="$keys"
  fi
  if [ -z "$words" ]; then
    echo "     [$last_keys] said: $said"
  elif orca_said | grep -qiF -- "$words"; then
    pass "[$last_keys] says \"$words\""
  elif [ "$todo" = todo ]; then
    echo "todo [$last_keys] says \"$words\" (said: $said)"
  else
    fail "[$last_keys] says \"$words\" (said: $said)"
  fi
done <<<"$STEPS"
# The screen reader's own command keys (Insert+T, KP_Subtract, KP_Add, KP_Multiply)
# are its own: none of them reaches the field.
field="$(text_of text Название || true)"
if [ "$field" = "ab c" ]; then pass "its command keys did not reach the field"
else fail "its command keys did not reach the field (it holds \"$field\")"; fi
echo "the screen reader spoke in $spoken of $steps steps"
echo "key presses it received from the program: $(orca_keys_received)"

xdotool key --clearmodifiers alt+F4
wait_exit 10
check "Alt+F4 ends the program with 0 (got $CODE)" [ "$CODE" -eq 0 ]
stop_orca
[ -n "${VESK_ORCA_KEEP_LOG:-}" ] && cp "$ORCA_LOG" "$VESK_ORCA_KEEP_LOG"
finish
