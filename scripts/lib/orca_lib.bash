# Sourced by the tests that run the screen reader itself against the program, and
# by its benchmark. orca_session re-runs the calling script inside a private D-Bus
# session with private HOME and XDG folders on a private Xvfb (the caller's DISPLAY
# is not used: the screen reader and the window manager must see only this test's
# windows), with accessibility on and a window manager; start_orca starts the screen
# reader with private preferences, no speech server and its debug log to a file. What
# it says is every "SPEECH OUTPUT" line of that log: orca_mark notes where the log
# ends, orca_said prints what was said since, one utterance a line.
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.bash"

orca_available() {
  [ -x /usr/bin/python3 ] && /usr/bin/python3 -c 'import pyatspi, gi; import orca.orca_platform' 2>/dev/null &&
    [ -d /usr/lib/python3/dist-packages/orca ] && command -v dbus-run-session >/dev/null &&
    command -v openbox >/dev/null && command -v gsettings >/dev/null
}

# orca_session "$0" "$@": returns inside the private session (the script's second run);
# the first run waits for it and exits with its code.
orca_session() {
  local script="$1"; shift
  [ -n "${VESK_IN_PRIVATE_BUS:-}" ] && return 0
  unset DISPLAY
  start_private_xvfb
  export DISPLAY="$E2E_XVFB_DISPLAY"
  in_private_session "$script" "$@"
}

# orca_test PROGRAM "$0" "$@": the start every screen-reader test shares. It skips the
# test (exit 0) when the adapter module or a tool is missing; otherwise it returns inside
# the private session with accessibility on, a window manager and the screen reader
# running.
orca_test() {
  local program="$1"; shift
  [ -x "$program" ] || fatal "no program at $program"
  if [ ! -e "$(dirname "$program")/vesk-atspi.so" ] || ! orca_available; then
    echo "skipped: the adapter module, orca, openbox or python3-pyatspi is missing"
    exit 0
  fi
  orca_session "$@"
  orca_desktop
  start_orca
}

# Accessibility on (the setting the screen reader reads, stored in this session's
# private dconf, and the bus's status) and a window manager.
orca_desktop() {
  gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
  a11y_status set IsEnabled true >/dev/null
  a11y_status set ScreenReaderEnabled true >/dev/null
  poll 10 a11y_on || fatal "the accessibility bus did not start"
  HOME="$E2E_TMP/home" openbox >/dev/null 2>&1 &
  E2E_PIDS+=("$!")
  poll 10 wm_ready || fatal "openbox did not start"
}

ORCA_LOG=""
ORCA_MARK=0
# start_orca: private preferences with no speech server (an auto-started speech
# service with no audio stalls it), then waits until it has said its start-up words.
start_orca() {
  local prefs="$E2E_TMP/orca-prefs"
  mkdir -p "$prefs"
  cat >"$prefs/user-settings.conf" <<'CONF'
{"general": {"speechServerFactory": "", "enableSpeech": true, "enableSound": false,
             "enableBraille": false, "enableBrailleMonitor": false, "firstStart": false,
             "enableTutorialMessages": false, "profile": ["Default", "default"],
             "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
CONF
  ORCA_LOG="$E2E_TMP/orca.log"
  /usr/bin/python3 "$E2E_DIR/orca_launch.py" "$prefs" "$ORCA_LOG" >"$E2E_TMP/orca.out" 2>&1 &
  ORCA_PID=$!
  E2E_PIDS+=("$ORCA_PID")
  poll 30 orca_ready || fatal "the screen reader did not start ($(tail -n 3 "$E2E_TMP/orca.out" | tr '\n' ' '))"
}
orca_ready() { [ -s "$ORCA_LOG" ] && grep -q "SPEECH OUTPUT" "$ORCA_LOG"; }
stop_orca() {  # its shutdown can hang on the bus: a bounded wait, then SIGKILL
  kill "$ORCA_PID" 2>/dev/null || true
  poll 5 bash -c '! kill -0 '"$ORCA_PID"' 2>/dev/null || grep -q "^State:.*Z" /proc/'"$ORCA_PID"'/status' ||
    kill -KILL "$ORCA_PID" 2>/dev/null || true
  wait "$ORCA_PID" 2>/dev/null || true
}

orca_mark() { ORCA_MARK="$(wc -l <"$ORCA_LOG")"; }
# What was said since the mark, one utterance a line (the words only).
orca_said() {
  tail -n +"$((ORCA_MARK + 1))" "$ORCA_LOG" | grep -a "SPEECH OUTPUT: '" |
    sed -E -e "s/.*SPEECH OUTPUT: '//" -e "s/'( voice=[^{[]*)? *[[{].*$//" -e "s/' *$//" || true
}
# Key presses the screen reader got from the program since the mark.
orca_keys_received() { grep -ac "KEYBOARD_EVENT: .*PRESS" "$ORCA_LOG" || true; }
# orca_heard TEXT: something said since the mark holds TEXT (case-insensitive).
orca_heard() { orca_said | grep -qiF -- "$1"; }

# send_keys KEY...: xdotool key names (a+b for chords), to the window with the focus.
send_keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 60 -- "$1"; }

# text_of ROLE NAME: the text of the program's node with that role and name, read
# over the accessibility bus (as a check apart from what the screen reader says).
text_of() {
  /usr/bin/python3 - "$PROG_PID" "$1" "$2" <<'PY'
import sys, pyatspi
pid, role, name = int(sys.argv[1]), sys.argv[2], sys.argv[3]
def walk(o):
    yield o
    for c in o:
        if c is not None:
            yield from walk(c)
for a in pyatspi.Registry.getDesktop(0):
    if a is not None and a.get_process_id() == pid:
        for n in walk(a):
            if n.getRoleName() == role and n.name == name:
                t = n.queryText()
                print(t.getText(0, -1))
                sys.exit(0)
sys.exit(1)
PY
}
