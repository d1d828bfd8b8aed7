#!/usr/bin/env bash
# Screen-reader access on a real server inside a private D-Bus session (private HOME
# and XDG folders, since the accessibility bus writes there): with accessibility off
# the program has neither the adapter module nor GLib or ATK mapped; turning it on
# on the bus (as a screen reader starting later does) makes the program load the
# module, and a pyatspi client then reads and operates the tree
# (accessibility_client.py). Alt+F4 still ends the program with 0.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
MODULE="$(dirname "$VESK")/vesk-atspi.so"
if [ ! -e "$MODULE" ] || [ ! -x /usr/bin/python3 ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
   ! command -v dbus-run-session >/dev/null || ! command -v dbus-send >/dev/null; then
  echo "skipped: the adapter module, python3-pyatspi, dbus-run-session or dbus-send is missing"
  exit 0
fi

[ -n "${VESK_IN_PRIVATE_BUS:-}" ] || ensure_display
in_private_session "$0" "$@"

mapped() { grep -q "$1" "/proc/$PROG_PID/maps"; }
bus() {  # a method of the bus itself
  local method="$1"; shift
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "org.freedesktop.DBus.$method" "$@"
}
program_bus_name() {  # the program's connection to the session bus
  local n
  for n in $(bus ListNames 2>/dev/null | grep -o '":[0-9.]*"' | tr -d '"'); do
    if [ "$(bus GetConnectionUnixProcessID string:"$n" 2>/dev/null | awk '/uint32/{print $2}')" = "$PROG_PID" ]; then
      echo "$n"
      return
    fi
  done
}
on_session_bus() { NAME="$(program_bus_name)"; [ -n "$NAME" ]; }

echo "== accessibility off"
start_program "$VESK"
poll 10 main_window_shown || fatal "the main window did not appear"
poll 10 on_session_bus || fatal "the program did not ask the session bus"
# A round trip through the program's connection: its answer to a ping comes after it
# has read the answers to its own questions.
ping_program() { dbus-send --session --print-reply --dest="$NAME" / org.freedesktop.DBus.Peer.Ping >/dev/null; }
check "the program answers a ping on the session bus" ping_program
check "the adapter module is not loaded" bash -c '! grep -q vesk-atspi /proc/'"$PROG_PID"'/maps'
check "neither GLib nor ATK is loaded" bash -c '! grep -qE "libglib|libatk" /proc/'"$PROG_PID"'/maps'

echo "== a screen reader starts"
# Setting the property starts the accessibility bus, as a screen reader does.
a11y_status set IsEnabled true >/dev/null
poll 10 a11y_on || fatal "the accessibility bus did not start"
if poll 10 mapped vesk-atspi.so; then pass "the program loads the adapter module"; else fatal "the module was not loaded"; fi

/usr/bin/python3 "$E2E_DIR/accessibility_client.py" "$PROG_PID" 2>&1 || E2E_FAILED=1

echo "== closing"
xdotool key --clearmodifiers alt+F4
wait_exit 10
check "Alt+F4 ends the program with 0 (got $CODE)" [ "$CODE" -eq 0 ]
if grep -q CRITICAL "$E2E_TMP/stderr"; then fail "no GLib criticals ($(grep -m1 CRITICAL "$E2E_TMP/stderr"))"; fi
finish
