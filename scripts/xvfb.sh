# Sourced: start_xvfb starts a private Xvfb on a free display and exports DISPLAY;
# stop_xvfb stops it.
start_xvfb() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  VESK_XVFB_PID=$!
  export DISPLAY=":$n"
  for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "xvfb: the server on $DISPLAY did not start" >&2
  return 1
}
stop_xvfb() {
  [ -n "${VESK_XVFB_PID:-}" ] && kill "$VESK_XVFB_PID" 2>/dev/null && wait "$VESK_XVFB_PID" 2>/dev/null
  VESK_XVFB_PID=""
}
