#!/usr/bin/env bash
# Signals and a refused connection: SIGTERM while the program still waits for the
# server to answer ends it with 0; SIGPIPE and the user signals are ignored by a
# running program, which still answers and ends with 0 on SIGTERM; a server that
# refuses the connection gives one line on stderr (the program's, with the
# server's reason) and exit code 1.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
source "$E2E_DIR/../../scripts/lib/peer_lib.bash"

echo "== SIGTERM before the program's loop runs"
# A stopped server accepts the connection but never answers: the program waits in
# its connection set-up, before its event loop and its handlers exist.
start_xvfb_with -screen 0 640x480x24
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
kill -STOP "$E2E_XVFB_PID"
start_program "$VESK"
connected() { ls -l "/proc/$PROG_PID/fd" 2>/dev/null | grep -q 'socket:'; }
check "the program connects to the stopped server" poll 10 connected
kill -TERM "$PROG_PID"
wait_exit 10
check "SIGTERM during the connection ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
kill -CONT "$E2E_XVFB_PID"
stop_server

echo "== SIGPIPE, SIGUSR1 and SIGUSR2 at a running program"
start_xvfb_with -screen 0 640x480x24
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
start_program "$VESK"
wait_for_main_window
for sig in PIPE USR1 USR2; do
  check "SIG$sig is ignored" ignores_signal "$(kill -l "$sig")"
  kill -"$sig" "$PROG_PID"
done
check "the program answers _NET_WM_PING after the signals" answers_ping
check "and still runs" program_alive
kill -TERM "$PROG_PID"
wait_exit 10
check "then SIGTERM ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
check "nothing on stderr ($(head -c 300 "$E2E_TMP/stderr"))" [ ! -s "$E2E_TMP/stderr" ]
stop_server

echo "== SIGTERM, SIGHUP and SIGINT while the server is stopped"
# The shutdown's last round trip (the X library's sync when it closes the
# connection) has no answer from a stopped server: the program still ends with 0
# within a second, idle, with a menu open, and while a paste waits on a silent owner.
OWNER="$(dirname "$VESK")/e2e-tools/hostile_owner"
start_xvfb_with -screen 0 640x480x24
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
while read -r state sig; do
  start_program "$VESK"
  wait_for_main_window
  case "$state" in
    menu) xdotool mousemove 20 10 click 1; sleep 0.3 ;;
    paste)
      "$OWNER" silent >"$E2E_TMP/owner.log" 2>&1 &
      OWNER_PID=$!
      E2E_PIDS+=("$OWNER_PID")
      poll 5 grep -q owning "$E2E_TMP/owner.log" || fail "the silent owner did not take the clipboard"
      xdotool mousemove $((EDIT1_X + 10)) $((EDIT1_Y + 10)) click 1 key ctrl+v
      sleep 0.3 ;;
  esac
  check "$state: the program answers _NET_WM_PING before the stop" answers_ping
  kill -STOP "$E2E_XVFB_PID"
  t0=$(date +%s%N)
  kill -"$sig" "$PROG_PID"
  wait_exit 3
  ms=$(( ($(date +%s%N) - t0) / 1000000 ))
  kill -CONT "$E2E_XVFB_PID"
  check "$state: SIG$sig with the server stopped ends it with 0 (got $CODE, in $ms ms)" [ "$CODE" -eq 0 ]
  check "$state: within a second ($ms ms)" [ "$ms" -lt 1300 ]
  [ "$state" = paste ] && { kill "$OWNER_PID" 2>/dev/null || true; wait "$OWNER_PID" 2>/dev/null || true; }
done <<'ROWS'
idle TERM
idle HUP
idle INT
menu TERM
paste TERM
ROWS
stop_server

echo "== closed standard descriptors"
# A launcher may leave 0, 1 and 2 closed; what the program opens then must not take
# their numbers, or its first line on stderr would go into the X connection.
std_fd() { readlink "/proc/$PROG_PID/fd/$1" 2>/dev/null; }
# Each of 0-2 is open, and none is a socket (the X connection).
held() { local fd; for fd in 0 1 2; do [ -n "$(std_fd $fd)" ] && [[ "$(std_fd $fd)" != socket:* ]] || return 1; done; }
# An input method that never answers makes the program write its line on stderr
# 1.5 s after the first frame, which the closed-descriptor rows wait for.
start_xvfb_with -screen 0 640x480x24
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
"$(dirname "$VESK")/e2e-tools/hostile_im" silent mute >"$E2E_TMP/im.log" 2>&1 &
E2E_PIDS+=("$!")
poll 5 grep -q owning "$E2E_TMP/im.log" || fatal "the silent input method did not start"
while read -r closed; do
  eval 'XMODIFIERS=@im=mute "$VESK" '"$closed"' &'
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
  wait_for_main_window
  sleep 2
  check "closed $closed: 0-2 are open and none is the X connection ($(std_fd 0) $(std_fd 1) $(std_fd 2))" held
  check "closed $closed: the program answers _NET_WM_PING" answers_ping
  xdotool key alt+F4
  wait_exit 10
  check "closed $closed: a close ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
done <<'ROWS'
2>&-
0<&- 1>&- 2>&-
1>&-
ROWS
stop_server

echo "== too few file descriptors"
# With room for only a few open files the program cannot start; its one line says why.
start_xvfb_with -screen 0 640x480x24
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
# Rows: the limit, and how many descriptors the launcher leaves open besides 0-2
# (the fewer free, the earlier the program runs out: at the X connection or after it).
# The sanitizers' runtime needs descriptors of its own, and reports its own faults
# when it has none: the rows are for the plain build.
rows=("5 0" "5 1" "6 2")
if grep -qa __asan_init "$VESK"; then
  echo "skipped: the program is built with the sanitizers"
  rows=()
fi
for row in "${rows[@]}"; do
  read -r n extra <<<"$row"
  CODE=0
  bash -c 'for ((i = 0; i < $2; i++)); do eval "exec $((20 + i))</dev/null"; done; ulimit -n "$1" && exec "$0"' \
    "$VESK" "$n" "$extra" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || CODE=$?
  check "ulimit -n $n, $extra more open: exit code 1 (got $CODE)" [ "$CODE" -eq 1 ]
  check "ulimit -n $n, $extra more open: one line that names the want of descriptors: $(head -c 300 "$E2E_TMP/stderr")" \
    bash -c '[ "$(wc -l <"$0")" -eq 1 ] && grep -q "^vesk: .*: no free file descriptor (the limit is '"$n"' open files)" "$0"' "$E2E_TMP/stderr"
done
stop_server

echo "== a server that refuses the connection"
# An authorisation file with one cookie: a client that brings none is refused.
# The file holds one entry of the Xauthority format: family (any), address, display
# number, protocol name and data, each but the family with a 16-bit big-endian
# length. The server takes the cookie whatever the number says.
auth="$E2E_TMP/auth"
{
  printf '\377\377\000\000\000\0010'
  printf '\000\022MIT-MAGIC-COOKIE-1\000\020'
  printf '0123456789abcdef'
} >"$auth"
start_xvfb_with -auth "$auth" -screen 0 640x480x24
CODE=0
XAUTHORITY=/dev/null timeout 10 "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || CODE=$?
check "exit code 1 (got $CODE)" [ "$CODE" -eq 1 ]
check "one line on stderr: $(head -c 300 "$E2E_TMP/stderr")" [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 ]
check "the line is the program's and gives the server's reason" \
  grep -q '^vesk: cannot open the X display ".*": .*[Aa]uthoriz' "$E2E_TMP/stderr"
check "nothing on stdout" [ ! -s "$E2E_TMP/stdout" ]
stop_server
finish
