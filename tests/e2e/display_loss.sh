#!/usr/bin/env bash
# The display going away: the server ending under the program (a log-off) ends
# it with 0; no display at all, or one that cannot be opened, is reported in one
# line on stderr with exit code 1.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"

echo "== the X server ends under the program"
start_private_xvfb
DISPLAY="$E2E_XVFB_DISPLAY"
export DISPLAY
start_program "$VESK"
wait_for_main_window
kill "$E2E_XVFB_PID"
wait_exit 10
check "exit code 0 when the server ends (got $CODE)" [ "$CODE" -eq 0 ]
check "nothing on stderr ($(head -c 200 "$E2E_TMP/stderr"))" [ ! -s "$E2E_TMP/stderr" ]

no_display_case() {  # name, then the environment change
  local name="$1"; shift
  echo "== $name"
  CODE=0
  timeout 10 env "$@" "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" || CODE=$?
  check "$name: exit code 1 (got $CODE)" [ "$CODE" -eq 1 ]
  check "$name: one line on stderr: $(head -c 200 "$E2E_TMP/stderr")" \
    [ "$(wc -l <"$E2E_TMP/stderr")" -eq 1 -a "$(wc -c <"$E2E_TMP/stderr")" -gt 1 ]
  check "$name: nothing on stdout" [ ! -s "$E2E_TMP/stdout" ]
}
no_display_case "DISPLAY unset" -u DISPLAY
no_display_case "a display that does not exist" DISPLAY=:4711
finish
