#!/usr/bin/env bash
# Frames through shared memory and through XPutImage draw the same pixels: the
# program runs once on a server with the MIT-SHM extension and once on one started
# without it, and the main window's pictures of the two runs are equal, after the
# first frame (which always goes through the socket) and after later frames (the
# first run then has mapped its shared segment, the second has none).
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
command -v import >/dev/null && command -v compare >/dev/null || fatal "ImageMagick's import and compare are needed"

# start_server NAME [XVFB OPTIONS]: a private Xvfb whose display is in $NAME.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_server() {
  xvfb_server "$@" || fatal "Xvfb did not start"
  E2E_PIDS+=("$XVFB_SERVER_PID")
}
start_server WITH_SHM
start_server WITHOUT_SHM -extension MIT-SHM
check "the first server offers MIT-SHM" bash -c "xdpyinfo -display $WITH_SHM -queryExtensions | grep -q MIT-SHM"
check "the second server does not" bash -c "! xdpyinfo -display $WITHOUT_SHM -queryExtensions | grep -q MIT-SHM"

segments() { grep -c SYSV "/proc/$1/maps" || true; }
shot() { DISPLAY="$1" import -window "$2" "$3" 2>/dev/null; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }

declare -A PID WIN
for which in WITH_SHM WITHOUT_SHM; do
  export DISPLAY="${!which}"
  start_program "$VESK"
  wait_for_main_window
  PID[$which]="$PROG_PID"
  WIN[$which]="$MAIN"
done
both_same() {
  shot "$WITH_SHM" "${WIN[WITH_SHM]}" "$E2E_TMP/shm.png" && shot "$WITHOUT_SHM" "${WIN[WITHOUT_SHM]}" "$E2E_TMP/put.png" &&
    same "$E2E_TMP/shm.png" "$E2E_TMP/put.png"
}
check "the first frames are equal" poll 10 both_same

# More frames over the first: the menu bar's keyboard mode and back, on both.
for which in WITH_SHM WITHOUT_SHM; do
  DISPLAY="${!which}" xdotool mousemove 60 60 key F10 key Escape key F10
done
check "the run with MIT-SHM maps a shared segment" poll 5 bash -c "[ \"\$(grep -c SYSV /proc/${PID[WITH_SHM]}/maps)\" -ge 1 ]"
check "the run without it maps none" [ "$(segments "${PID[WITHOUT_SHM]}")" -eq 0 ]
check "the later frames are equal" poll 10 both_same

check "a picture was taken" [ -s "$E2E_TMP/shm.png" ]

for which in WITH_SHM WITHOUT_SHM; do
  kill -TERM "${PID[$which]}"
  PROG_PID="${PID[$which]}"
  wait_exit 10
  check "the run $which ends with 0 (got $CODE)" [ "$CODE" -eq 0 ]
done
finish
