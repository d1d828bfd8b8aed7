# Sourced after e2e_lib.bash by the scripts that play a desktop peer (a window
# manager's ping and close, a covering window) or need a server of their own.

# The helper clients are built beside the program (tests/e2e/tools/*.c).
PEER="$(dirname "$VESK")/e2e-tools/desktop_peer"
[ -x "$PEER" ] || fatal "no helper at $PEER (build the e2e_tool_desktop_peer target)"

# start_xvfb_with ARGS...: a private server with the given options; sets DISPLAY.
# Several suites may start servers at once: the display is ours only when its lock
# file names our server, else the next number is tried.
xvfb_is_ours() { [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$2" ]; }
xvfb_settled() { xvfb_is_ours "$1" "$2" || ! kill -0 "$2" 2>/dev/null; }
start_xvfb_with() {
  local n=200 tries pid
  for tries in $(seq 20); do
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    Xvfb ":$n" -nolisten tcp -noreset "$@" >/dev/null 2>&1 &
    pid=$!
    if poll 10 xvfb_settled "$n" "$pid" && xvfb_is_ours "$n" "$pid"; then
      E2E_XVFB_PID=$pid
      E2E_PIDS+=("$pid")
      export DISPLAY=":$n"
      E2E_XVFB_DISPLAY=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    n=$((n + 1))
  done
  fatal "no display could be started"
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
