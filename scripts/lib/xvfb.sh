# Sourced: private X servers for the tests and benchmarks.
# xvfb_server VAR [XVFB OPTIONS]: starts an Xvfb on a display number it picks itself
# (-displayfd, so that servers other runs start at the same moment never take the same
# number), waits until it accepts connections, sets VAR to its display (":N") and
# XVFB_SERVER_PID to its process. The default screen is 1024x768x24; a -screen option
# among XVFB OPTIONS replaces it.
xvfb_server() {
  local var="$1"; shift
  local number screen=(-screen 0 1024x768x24)
  case " $* " in *" -screen "*) screen=() ;; esac
  number="$(mktemp)"
  Xvfb -displayfd 3 "${screen[@]}" -nolisten tcp -noreset "$@" 3>"$number" >/dev/null 2>&1 &
  XVFB_SERVER_PID=$!
  for _ in $(seq 200); do
    if [ -s "$number" ]; then
      printf -v "$var" ':%s' "$(head -n 1 "$number")"
      rm -f "$number"
      return 0
    fi
    kill -0 "$XVFB_SERVER_PID" 2>/dev/null || break
    sleep 0.05
  done
  rm -f "$number"
  echo "xvfb: the server did not start" >&2
  return 1
}
# start_xvfb [XVFB OPTIONS]: a private server that DISPLAY then names; stop_xvfb stops it.
start_xvfb() {
  xvfb_server DISPLAY "$@" || return 1
  export DISPLAY
  VESK_XVFB_PID=$XVFB_SERVER_PID
}
stop_xvfb() {
  [ -n "${VESK_XVFB_PID:-}" ] && kill "$VESK_XVFB_PID" 2>/dev/null && wait "$VESK_XVFB_PID" 2>/dev/null
  VESK_XVFB_PID=""
}
