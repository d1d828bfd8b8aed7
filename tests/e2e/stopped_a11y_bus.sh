#!/usr/bin/env bash
# Screen-reader access while the accessibility bus stops after the bridge has
# started (its daemon sent SIGSTOP), inside a private D-Bus session, with a
# screen-reader client registered for keys and focus events: what is typed and Tab
# still work, the program answers _NET_WM_PING within a bound throughout, SIGTERM ends
# it with 0 while the bus is stopped; and once the bus continues, a client reads the
# tree again and hears the keys. One line on stderr says that access paused.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
MODULE="$(dirname "$VESK")/vesk-atspi.so"
if [ ! -e "$MODULE" ] || [ ! -x /usr/bin/python3 ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
   ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null; then
  echo "skipped: the adapter module, python3-pyatspi, dbus-run-session or dbus-send is missing"
  exit 0
fi
source "$E2E_DIR/../../scripts/lib/peer_lib.bash"

[ -n "${VESK_IN_PRIVATE_BUS:-}" ] || ensure_display
in_private_session "$0" "$@"

session_pid_of() {  # the process owning a name on the session bus
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:"$1" 2>/dev/null | awk '/uint32/{print $2}'
}
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fatal "the accessibility bus did not start"
ADDRESS="$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
  sed -n 's/.*string "\(.*\)"/\1/p')"
LAUNCHER="$(session_pid_of org.a11y.Bus)"
# The accessibility bus's daemon: the launcher's child.
DAEMON="$(ps -o pid= --ppid "$LAUNCHER" | head -n1 | tr -d ' ')"
[ -n "$ADDRESS" ] && [ -n "$DAEMON" ] || fatal "no accessibility bus daemon found (launcher $LAUNCHER)"
STOPPED=0
bus_stop() { kill -STOP "$DAEMON"; STOPPED=1; }
bus_continue() { kill -CONT "$DAEMON"; STOPPED=0; }
# A stopped daemon is continued before the usual clean-up, whatever ends the script.
trap '[ "$STOPPED" -eq 1 ] && kill -CONT "$DAEMON"; e2e_cleanup' EXIT

# A screen-reader client: registered for every key and for focus events; prints
# "listening", then "key" and "focus" lines as they come.
CLIENT='
import sys, pyatspi
def key(e):
    print("key", e.event_string, flush=True)
    return False
def focus(e):
    print("focus", e.source.getRoleName(), flush=True)
pyatspi.Registry.registerKeystrokeListener(key, kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                           mask=pyatspi.allModifiers())
pyatspi.Registry.registerEventListener(focus, "focus:")
print("listening", flush=True)
pyatspi.Registry.start()
'
# Reads the program's application from the desktop: its frame's name.
READ='
import sys, pyatspi
pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    if app and app.get_process_id() == pid:
        print("frame", app.childCount, app[0].getRoleName(), flush=True)
'

# Pings every 0.4 s for about three seconds, each to be answered within a second;
# echoes the slowest.
pings_answered() {
  local i t0 ms slowest=0
  for i in 1 2 3 4 5 6 7; do
    t0=$(date +%s%N)
    answers_ping 1 || { echo "ping $i unanswered"; return 1; }
    ms=$(( ($(date +%s%N) - t0) / 1000000 ))
    [ "$ms" -gt "$slowest" ] && slowest=$ms
    sleep 0.4
  done
  echo "slowest ${slowest} ms"
}

for row in sigterm-stopped continue; do
  echo "== $row"
  /usr/bin/python3 -c "$CLIENT" >"$E2E_TMP/client.log" 2>&1 &
  CLIENT_PID=$!
  E2E_PIDS+=("$CLIENT_PID")
  poll 10 grep -q listening "$E2E_TMP/client.log" || fatal "$row: the screen-reader client did not start"
  start_program "$VESK"
  wait_for_main_window
  poll 10 grep -q vesk-atspi "/proc/$PROG_PID/maps" || fatal "$row: the module was not loaded"
  sleep 0.5  # the bridge registered; the focus announced
  xdotool mousemove $((EDIT1_X + 10)) $((EDIT1_Y + 10)) click 1 type --delay 40 '1'
  check "$row: the client hears keys while the bus runs" poll 5 grep -q "^key 1" "$E2E_TMP/client.log"
  # The key's release still on its way to the client when the bus stops would wait the
  # bridge's own half second: the bus stops once both are through.
  sleep 0.3
  bus_stop
  t0=$(date +%s%N)
  xdotool type --delay 40 '23'
  xdotool key Tab
  ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  out="$(pings_answered)" && ok=1 || ok=0
  check "$row: with the bus stopped, _NET_WM_PING answered within a second throughout ($out; keys and Tab sent in $ms ms)" [ "$ok" -eq 1 ]
  xdotool key shift+Tab ctrl+a ctrl+c
  check "$row: the keys typed while the bus is stopped reach the field" poll 5 clipboard_is 123
  check "$row: one line on stderr says screen-reader access pauses ($(head -c 200 "$E2E_TMP/stderr"))" \
    bash -c '[ "$(wc -l <"$0")" -eq 1 ] && grep -q "^vesk: screen-reader access pauses: " "$0"' "$E2E_TMP/stderr"
  if [ "$row" = sigterm-stopped ]; then
    kill -TERM "$PROG_PID"
    wait_exit 3
    check "$row: SIGTERM ends it with 0 while the bus is stopped (got $CODE)" [ "$CODE" -eq 0 ]
    bus_continue
  else
    bus_continue
    check "$row: after the bus continues, _NET_WM_PING is answered" answers_ping 1
    check "$row: after the bus continues, a client reads the tree" \
      poll 10 bash -c '/usr/bin/python3 -c "$0" "$1" 2>/dev/null | grep -q "^frame [1-9]"' "$READ" "$PROG_PID"
    xdotool key End type --delay 40 '4'
    check "$row: after the bus continues, the client hears keys again" poll 10 grep -q "^key 4" "$E2E_TMP/client.log"
    kill -TERM "$PROG_PID"
    wait_exit 3
    check "$row: SIGTERM ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  fi
  kill "$CLIENT_PID" 2>/dev/null || true
  wait "$CLIENT_PID" 2>/dev/null || true
done
finish
