#!/usr/bin/env bash
# The session bus against hostile peers (e2e-tools/hostile_bus, standing in for the
# bus daemon at DBUS_SESSION_BUS_ADDRESS): a full listen queue, a fast flood of both
# byte orders, big-endian answers and calls, a bus that stops reading, a bus that
# never answers; and a session bus on which an enabled accessibility bus runs but
# never gives its address, or gives one where nothing accepts (a stopped daemon) or
# where a socket accepts and never answers: the program then says once that
# screen-reader access waits, and starts no bridge. Every row: the program answers
# _NET_WM_PING within a second, again and again while the peer misbehaves, and
# SIGTERM then ends it with 0.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
source "$E2E_DIR/../../scripts/lib/peer_lib.bash"
BUS="$(dirname "$VESK")/e2e-tools/hostile_bus"
[ -x "$BUS" ] || fatal "no hostile bus at $BUS (build the e2e_tool_hostile_bus target)"

ensure_display
SOCKET="$E2E_TMP/bus"

# Pings for about three seconds, each to be answered within a second; echoes the slowest.
pings_answered() {
  local i t0 ms slowest=0
  for i in 1 2 3 4 5 6; do
    t0=$(date +%s%N)
    "$PEER" ping "$APP" 1 2>/dev/null || { echo "ping $i unanswered"; return 1; }
    ms=$(( ($(date +%s%N) - t0) / 1000000 ))
    [ "$ms" -gt "$slowest" ] && slowest=$ms
    sleep 0.4
  done
  echo "slowest ${slowest} ms"
}

# mode, what the bus's log must show once the program is connected (- for nothing)
while read -r mode wants; do
  unset AT_SPI_BUS_ADDRESS
  "$BUS" "$mode" "$SOCKET" >"$E2E_TMP/bus.log" 2>&1 &
  BUS_PID=$!
  E2E_PIDS+=("$BUS_PID")
  poll 5 grep -q listening "$E2E_TMP/bus.log" || fatal "$mode: the hostile bus did not start"
  start_program "$VESK" DBUS_SESSION_BUS_ADDRESS="unix:path=$SOCKET"
  wait_for_main_window
  if [ "$mode" != full-queue ]; then
    check "$mode: the program connects to the bus" poll 5 grep -q connected "$E2E_TMP/bus.log"
  fi
  [ "$wants" != - ] && check "$mode: the bus's log shows \"$wants\"" poll 5 grep -q "$wants" "$E2E_TMP/bus.log"
  out="$(pings_answered)" && ok=1 || ok=0
  check "$mode: _NET_WM_PING answered within a second throughout ($out)" [ "$ok" -eq 1 ]
  if [[ "$mode" == a11y-* ]]; then
    check "$mode: the check of the accessibility bus gives up within its deadline" \
      poll 6 grep -q "screen-reader access waits" "$E2E_TMP/stderr"
  fi
  cp "/proc/$PROG_PID/maps" "$E2E_TMP/maps" 2>/dev/null || : >"$E2E_TMP/maps"
  kill -TERM "$PROG_PID"
  wait_exit 3
  check "$mode: SIGTERM ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  if [[ "$mode" == a11y-* ]]; then
    check "$mode: the bridge was never started" bash -c '! grep -q vesk-atspi "$0"' "$E2E_TMP/maps"
    check "$mode: one line on stderr says screen-reader access waits ($(head -c 200 "$E2E_TMP/stderr"))" \
      bash -c '[ "$(wc -l <"$0")" -eq 1 ] && grep -q "^vesk: screen-reader access waits: " "$0"' "$E2E_TMP/stderr"
  else
    check "$mode: nothing on stderr ($(head -c 200 "$E2E_TMP/stderr"))" [ ! -s "$E2E_TMP/stderr" ]
  fi
  kill "$BUS_PID" 2>/dev/null || true
  wait "$BUS_PID" 2>/dev/null || true
done <<'ROWS'
full-queue -
flood flooded
flood-le flooded
big-endian pong
stops-reading sent
silent -
a11y-no-address address.asked
a11y-unaccepted address.asked
a11y-mute a11y.connection
ROWS
finish
