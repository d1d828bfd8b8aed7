# Sourced after e2e_lib.bash by the scripts that play a desktop peer (a window
# manager's ping and close, a covering window) or need a server of their own.

# The helper clients are built beside the program (tests/e2e/tools/*.c).
PEER="$(dirname "$VESK")/e2e-tools/desktop_peer"
[ -x "$PEER" ] || fatal "no helper at $PEER (build the e2e_tool_desktop_peer target)"

# start_xvfb_with ARGS...: a private server with the given options; sets DISPLAY.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb_with() {
  xvfb_server E2E_XVFB_DISPLAY "$@" || fatal "no display could be started"
  E2E_XVFB_PID=$XVFB_SERVER_PID
  E2E_PIDS+=("$E2E_XVFB_PID")
  export DISPLAY="$E2E_XVFB_DISPLAY"
}

stop_server() {
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
}

program_alive() { kill -0 "$PROG_PID" 2>/dev/null && ! program_ended; }

answers_ping() { "$PEER" ping "$APP" "${1:-5}" 2>/dev/null; }

# Signals a process ignores, from /proc: SigIgn is a hex mask with bit (n - 1) for signal n.
ignores_signal() {
  local mask
  mask="$(awk '/^SigIgn:/{print $2}' "/proc/$PROG_PID/status")"
  (( (16#$mask >> ($1 - 1)) & 1 ))
}
