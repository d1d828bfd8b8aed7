#!/usr/bin/env bash
# The input method against hostile servers (e2e-tools/hostile_im, named by
# XMODIFIERS=@im=...): one that never gives its transport, one that refuses it,
# ones whose transport cannot be reached or is no transport at all, and one that
# gives the X server's transport and then never answers the handshake, and one that
# answers the handshake's first steps and then never answers the opening. Every row: the
# program starts, what is typed at once (while the server is being asked) reaches
# the field, one line on stderr says the input method is not used, the program
# answers _NET_WM_PING within a second, and SIGTERM then ends it with 0. Last,
# SIGTERM while the opening is still being tried ends the program and the trial.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
source "$E2E_DIR/../../scripts/lib/peer_lib.bash"
IM="$(dirname "$VESK")/e2e-tools/hostile_im"
[ -x "$IM" ] || fatal "no hostile input method at $IM (build the e2e_tool_hostile_im target)"

# A locale the X library has input-method support for (in plain C it asks no server).
export LC_ALL=C.UTF-8

n=0
while read -r mode why; do
  # A server of its own for each row: the X library keeps what it learnt of the
  # servers listed on the root.
  start_xvfb_with -screen 0 640x480x24
  poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
  n=$((n + 1))
  "$IM" "$mode" "hostile$n" >"$E2E_TMP/im.log" 2>&1 &
  IM_PID=$!
  E2E_PIDS+=("$IM_PID")
  poll 5 grep -q owning "$E2E_TMP/im.log" || fatal "$mode: the hostile input method did not start"
  start_program "$VESK" XMODIFIERS="@im=hostile$n"
  wait_for_main_window
  xdotool mousemove $((EDIT1_X + 10)) $((EDIT1_Y + 10)) click 1 type --delay 30 '12'
  check "$mode: the program asks the server for its transport" poll 5 grep -q asked "$E2E_TMP/im.log"
  check "$mode: the program answers _NET_WM_PING" answers_ping 1
  check "$mode: one line on stderr says the input method is not used ($(head -c 300 "$E2E_TMP/stderr"))" \
    poll 5 bash -c '[ "$(wc -l <"$0")" -eq 1 ] && grep -q "^vesk: the input method \"hostile'"$n"'\" is not used: '"$why"'" "$0"' "$E2E_TMP/stderr"
  xdotool type --delay 30 '3'
  xdotool key ctrl+a ctrl+c
  check "$mode: the keys typed before and after reach the field" poll 10 clipboard_is 123
  check "$mode: the program answers _NET_WM_PING afterwards" answers_ping 1
  kill -TERM "$PROG_PID"
  wait_exit 3
  check "$mode: SIGTERM ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  kill "$IM_PID" 2>/dev/null || true
  wait "$IM_PID" 2>/dev/null || true
  stop_server
done <<'ROWS'
silent its.server.does.not.answer
refuses its.server.refuses
tcp-closed its.transport.tcp.cannot.be.reached
local-missing its.transport.local.cannot.be.reached
garbage it.offers.no.transport
x-mute its.server.does.not.answer.the.connection
x-open-mute its.server.does.not.answer.the.opening
ROWS

# SIGTERM while the trial opening waits on a server that never answers it: the
# program ends with 0 at once, and its trial process goes with it.
start_xvfb_with -screen 0 640x480x24
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
"$IM" x-open-mute hostile-term >"$E2E_TMP/im.log" 2>&1 &
IM_PID=$!
E2E_PIDS+=("$IM_PID")
poll 5 grep -q owning "$E2E_TMP/im.log" || fatal "the hostile input method did not start"
start_program "$VESK" XMODIFIERS="@im=hostile-term"
wait_for_main_window
trial_pid() { TRIAL="$(ps -o pid= --ppid "$PROG_PID" | head -n1 | tr -d ' ')"; [ -n "$TRIAL" ]; }
check "during the trial opening: a trial process runs" poll 2 trial_pid
kill -TERM "$PROG_PID"
wait_exit 2
check "during the trial opening: SIGTERM ends the program with 0 (got $CODE)" [ "$CODE" -eq 0 ]
check "during the trial opening: the trial process ends with it" poll 2 bash -c '! kill -0 "$0" 2>/dev/null' "${TRIAL:-0}"
kill "$IM_PID" 2>/dev/null || true
wait "$IM_PID" 2>/dev/null || true
stop_server
finish
