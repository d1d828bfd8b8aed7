#!/usr/bin/env bash
# The clipboard against hostile peers (e2e-tools/hostile_*): owners that stay silent,
# stream INCR chunks forever or past the paste limit, die mid-transfer or answer
# with what is no text; requestors that name the program's own window, never take
# their chunks, or run two transfers on one window. Every row: the paste or the
# transfer ends within its bounds, the box keeps what was typed before, the window
# still repaints and takes a click, and SIGTERM then ends the program with 0.
# The program's copy for the requestors is 17 MB, above the server's request
# limit (16 MB with BIG-REQUESTS), so that it goes by INCR.
#
# With no row named, every row runs, one after the other; ctest runs each as a test
# of its own, in parallel. A row is an owner's mode (see OWNERS below), "sigterm",
# "out-of-memory" or "requestors", e.g.
#   tests/e2e/hostile_clipboard.sh build/vesk endless
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk [row]}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ROW="${2:-}"
PEERS="$(dirname "$VESK")/e2e-tools"
OWNER="$PEERS/hostile_owner" REQUESTOR="$PEERS/hostile_requestor"
[ -x "$OWNER" ] && [ -x "$REQUESTOR" ] || fatal "no hostile peers in $PEERS (build the e2e_tool_hostile_* targets)"

ensure_display

box_holds() {  # box_holds X Y TEXT: a click into the box, then its text copied out
  xdotool mousemove "$1" "$2" click 1 key ctrl+a ctrl+c
  poll 15 clipboard_is "$3"
}
shot() { import -window root -crop 289x421+0+0 +repage "$1"; }
same_pixels() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]; }

# A cover over the window and its removal: the program must put back its pixels.
check_repaints() {
  shot "$E2E_TMP/before.png"
  "$REQUESTOR" cover 0 100 200 200 200
  sleep 0.4
  shot "$E2E_TMP/after.png"
  check "$1: the window repaints what a cover exposed" same_pixels "$E2E_TMP/before.png" "$E2E_TMP/after.png"
}

start_row() {
  start_program "$VESK"
  wait_for_main_window
  xdotool mousemove $((EDIT1_X + 10)) $((EDIT1_Y + 10)) click 1
  xdotool type --delay 30 '12'
}

end_row() {  # end_row NAME: a click and typing still work, then SIGTERM gives 0
  xdotool mousemove $((MASK1_X + 40)) $((MASK1_Y + 10)) click 1 key ctrl+a
  xdotool type --delay 30 'x'
  check "$1: the window takes a click and keys" box_holds $((MASK1_X + 40)) $((MASK1_Y + 10)) x
  kill -TERM "$PROG_PID"
  wait_exit 5
  check "$1: SIGTERM ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
}

start_owner() {
  "$OWNER" "$1" >"$E2E_TMP/owner.log" 2>&1 &
  OWNER_PID=$!
  E2E_PIDS+=("$OWNER_PID")
  poll 5 grep -q owning "$E2E_TMP/owner.log" || fatal "the $1 owner did not take the clipboard"
}
stop_owner() { kill "$OWNER_PID" 2>/dev/null || true; wait "$OWNER_PID" 2>/dev/null || true; }

# The hostile owners: a paste into Edit1 that already holds "12".
# mode, what Edit1 holds after the paste
OWNERS='text 1234
compound 12Жу
silent 12
endless 12
huge 12
dying 12
atom32 12
integer16 12
utf8-16 12'
case "$ROW" in
  "" | sigterm | out-of-memory | requestors) ;;
  *) awk -v r="$ROW" '$1 == r {found = 1} END {exit !found}' <<<"$OWNERS" || fatal "no row \"$ROW\"" ;;
esac
row_wanted() { [ -z "$ROW" ] || [ "$ROW" = "$1" ]; }

while read -r mode want; do
  row_wanted "$mode" || continue
  echo "== hostile owner $mode: a paste into Edit1 that holds \"12\""
  start_row
  start_owner "$mode"
  xdotool key ctrl+v
  if [ "$mode" = endless ]; then
    poll 5 grep -q chunk "$E2E_TMP/owner.log" || fail "endless: the program took no chunk"
    check_repaints "$mode, while the paste waits"
  fi
  xdotool key ctrl+a ctrl+c
  check "$mode: the paste ends and Edit1 holds \"$want\"" poll 15 clipboard_is "$want"
  stop_owner
  end_row "$mode"
done <<<"$OWNERS"

if row_wanted sigterm; then
  echo "== SIGTERM while a paste waits on an endless owner"
  start_row
  start_owner endless
  xdotool key ctrl+v
  poll 5 grep -q chunk "$E2E_TMP/owner.log" || fail "the program took no chunk"
  kill -TERM "$PROG_PID"
  wait_exit 3
  check "SIGTERM during the paste ends it at once with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  stop_owner
fi

if row_wanted out-of-memory; then
  echo "== out of memory while a huge paste comes in (address space limited to 50 MB)"
  # The address sanitizer reserves terabytes of address space at start, so a program
  # built with it cannot start under an address-space limit at all.
  if grep -qa __asan_init "$VESK"; then
    echo "skipped: the program is built with the address sanitizer"
  else
    bash -c 'ulimit -v 50000 && exec "$0"' "$VESK" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
    PROG_PID=$!
    E2E_PIDS+=("$PROG_PID")
    wait_for_main_window
    xdotool mousemove $((EDIT1_X + 10)) $((EDIT1_Y + 10)) click 1
    xdotool type --delay 30 '12'
    start_owner huge
    xdotool key ctrl+v
    error_box_shown() { [ "$(visible_program_windows | wc -l)" -ge 2 ]; }
    check "out of memory: the failure is shown in an error box" poll 15 error_box_shown
    xdotool key Return
    check "out of memory: the error box closes" poll 5 bash -c '! { '"$(declare -f visible_program_windows program_windows app_window is_viewable)"'; PROG_PID='"$PROG_PID"'; [ "$(visible_program_windows | wc -l)" -ge 2 ]; }'
    stop_owner
    check "out of memory: Edit1 still holds \"12\"" box_holds $((EDIT1_X + 10)) $((EDIT1_Y + 10)) 12
    end_row "out of memory"
  fi
fi

if row_wanted requestors; then
  echo "== hostile requestors while the program owns 17 MB"
  start_row
  head -c 17825792 /dev/zero | tr '\0' 'q' >"$E2E_TMP/big"
  xdotool mousemove $((MASK1_X + 40)) $((MASK1_Y + 10)) click 1
  xclip -i -selection clipboard -loops 1 <"$E2E_TMP/big" &
  XCLIP_PID=$!
  E2E_PIDS+=("$XCLIP_PID")
  sleep 0.3
  xdotool key ctrl+v
  poll 10 bash -c '! kill -0 '"$XCLIP_PID"' 2>/dev/null' || fail "xclip did not serve the 17 MB paste"
  xdotool key ctrl+a ctrl+c
  big_copied() { [ "$(timeout 10 xclip -o -selection clipboard 2>/dev/null | wc -c)" -eq 17825792 ]; }
  check "the program serves its 17 MB copy by INCR" poll 10 big_copied
  rss() { awk '/^VmRSS/{print $2}' "/proc/$PROG_PID/status"; }

  out="$("$REQUESTOR" own-window "$MAIN" 2>&1)" && ok=1 || ok=0
  check "own window as the requestor: its event masks stay as they were ($out)" [ "$ok" -eq 1 ]
  check_repaints "after a transfer to its own window"

  rss0="$(rss)"
  out="$(timeout 30 "$REQUESTOR" never-reads 20 2>&1)" && ok=1 || ok=0
  rss1="$(rss)"
  check "20 requestors that never read: at most 8 transfers, the rest refused, masks restored ($out)" \
    bash -c "[ $ok -eq 1 ] && echo '$out' | awk '/accepted/{exit !(\$2 <= 8 && \$2 >= 1)}'"
  check "20 requestors that never read share one copy (RSS $rss0 -> $rss1 kB)" [ $((rss1 - rss0)) -lt 4096 ]

  out="$(timeout 30 "$REQUESTOR" two-properties 17825792 2>&1)" && ok=1 || ok=0
  check "two INCR transfers to one window on two properties both complete ($out)" [ "$ok" -eq 1 ]

  check "requestors: Edit1 still holds \"12\"" box_holds $((EDIT1_X + 10)) $((EDIT1_Y + 10)) 12
  end_row "requestors"
fi
finish
