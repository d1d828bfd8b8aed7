# Sourced by the end-to-end scripts, the Windows scripts and the install checks.
# Every wait is a bounded poll; every process is stopped by its PID. E2E_DIR is the
# folder of the end-to-end scripts, where their clients and tables lie.

set -euo pipefail

E2E_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tests/e2e" && pwd)"
E2E_TMP="$(mktemp -d)"
E2E_PIDS=()      # programs and servers started here, stopped on exit
E2E_FAILED=0

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${E2E_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
# A command that fails outside a check ends the script: say which.
trap 'echo "FAIL unexpected: line $LINENO: $BASH_COMMAND"' ERR

pass() { echo "ok   $*"; }
fail() { echo "FAIL $*"; E2E_FAILED=1; }
fatal() { echo "FAIL $*"; exit 1; }
check() {  # check "what" command...: passes when the command succeeds
  local what="$1"; shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  if [ "$E2E_FAILED" -ne 0 ]; then echo "some checks failed"; exit 1; fi
  echo "all checks passed"
}

# poll SECONDS command...: runs the command every 50 ms until it succeeds.
poll() {
  local limit="$1"; shift
  local end=$((SECONDS + limit + 1)) n=0
  while :; do
    "$@" && return 0
    n=$((n + 1))
    # SECONDS has whole-second steps: count tries as well, 20 per second.
    if [ "$n" -ge $((limit * 20)) ] || [ "$SECONDS" -ge "$end" ]; then return 1; fi
    sleep 0.05
  done
}

# A private server when the caller gave none, or always when the script runs under
# ctest (its test entries set VESK_E2E_OWN_SERVER=1), so that the entries can run in
# parallel: keyboard maps, the clipboard, focus and the pointer are the server's.
# By hand, a DISPLAY that is set is used, so that a run can be watched.
ensure_display() {
  if [ -z "${DISPLAY:-}" ] || [ "${VESK_E2E_OWN_SERVER:-}" = 1 ]; then
    start_private_xvfb
    export DISPLAY="$E2E_XVFB_DISPLAY"
  fi
}

start_private_xvfb() {
  source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
  xvfb_server E2E_XVFB_DISPLAY || fatal "Xvfb did not start"
  E2E_XVFB_PID=$XVFB_SERVER_PID
  E2E_PIDS+=("$E2E_XVFB_PID")
}

# in_private_session "$0" "$@": runs the script again inside a D-Bus session of its own,
# with a HOME and XDG folders of its own (so no desktop's bus or settings leak in), and
# exits with that run's code; in that second run it returns at once.
in_private_session() {
  [ -n "${VESK_IN_PRIVATE_BUS:-}" ] && return 0
  local script="$1"; shift
  export HOME="$E2E_TMP/home" XDG_RUNTIME_DIR="$E2E_TMP/run" XDG_CONFIG_HOME="$E2E_TMP/home/.config"
  export XDG_CACHE_HOME="$E2E_TMP/home/.cache" XDG_DATA_HOME="$E2E_TMP/home/.local/share"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
  local code=0
  # dbus-daemon's "Failed to set fd limit" in a sandbox is harmless: its stderr goes to a file.
  VESK_IN_PRIVATE_BUS=1 dbus-run-session -- bash "$script" "$@" 2>"$E2E_TMP/bus.log" || code=$?
  exit "$code"
}

# The accessibility bus's status on the session bus (org.a11y.Status: IsEnabled,
# ScreenReaderEnabled), as a desktop's settings switch it.
a11y_status() {  # get NAME, or set NAME VALUE: the accessibility bus's status
  if [ "$1" = get ]; then
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Get \
      string:org.a11y.Status string:"$2"
  else
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
      string:org.a11y.Status string:"$2" variant:boolean:"$3"
  fi
}
a11y_on() { a11y_status get IsEnabled 2>/dev/null | grep -q "boolean true"; }

# --- the clipboard ----------------------------------------------------------

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

# --- the main window's controls ---------------------------------------------

# Points inside controls of the main window, in the window's own coordinates (at
# (0,0) on a bare server); the client area starts under the menu bar.
MENU_BAR=20
EDIT1_X=24 EDIT1_Y=$((114 + MENU_BAR))    # the first data field
MASK1_X=16 MASK1_Y=$((208 + MENU_BAR))    # the masked field
BANNER_X=140 BANNER_Y=$((30 + MENU_BAR))  # the banner at the top

# --- the window manager ---------------------------------------------------

wm_ready() {  # the root names a check window that names itself
  local check
  check="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/{print $NF}')"
  [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}

start_icewm() {
  mkdir -p "$E2E_TMP/home"
  HOME="$E2E_TMP/home" icewm >/dev/null 2>&1 &
  E2E_WM_PID=$!
  E2E_PIDS+=("$E2E_WM_PID")
  poll 10 wm_ready || fatal "icewm did not start"
  poll 5 task_pane_exists || fatal "icewm shows no task bar"
}

stop_icewm() {
  kill "$E2E_WM_PID" 2>/dev/null || true
  wait "$E2E_WM_PID" 2>/dev/null || true
  poll 5 bash -c '! kill -0 '"$E2E_WM_PID"' 2>/dev/null' || true
}

task_pane() { xwininfo -root -tree 2>/dev/null | awk '/"TaskPane"/{print $1; exit}'; }
task_pane_exists() { [ -n "$(task_pane)" ]; }
task_buttons() {  # one child of the task pane per entry
  xwininfo -id "$(task_pane)" -children 2>/dev/null | awk '/^ +0x/{print $1}'
}
task_button_count() { task_buttons | wc -l; }

# --- the program ------------------------------------------------------------

# start_program EXE [VAR=value...]: runs it in the background, sets PROG_PID.
start_program() {
  local exe="$1"; shift
  env "$@" "$exe" >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  PROG_PID=$!
  E2E_PIDS+=("$PROG_PID")
}

program_ended() {  # gone, or a zombie waiting to be reaped
  ! kill -0 "$PROG_PID" 2>/dev/null || grep -q '^State:.*Z' "/proc/$PROG_PID/status" 2>/dev/null
}

# wait_exit SECONDS: sets CODE to the program's exit code, 124 when it did not end.
# (Not in a command substitution: only this shell can reap its child.)
wait_exit() {
  CODE=0
  if ! poll "$1" program_ended; then
    kill -KILL "$PROG_PID" 2>/dev/null || true
    wait "$PROG_PID" 2>/dev/null || true
    CODE=124
    return
  fi
  wait "$PROG_PID" || CODE=$?
}

program_windows() { xdotool search --pid "$PROG_PID" 2>/dev/null || true; }

# The application window is the client leader every window of the program names.
app_window() {
  local w leader
  for w in $(program_windows); do
    leader="$(xprop -id "$w" WM_CLIENT_LEADER 2>/dev/null | awk '/window id/{print $NF}')"
    [ -n "$leader" ] && { printf '%d\n' "$leader"; return; }
  done
}

is_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# Windows of the program that are on screen, the application window excluded.
visible_program_windows() {
  local app w
  app="$(app_window)"
  for w in $(program_windows); do
    [ "$w" = "$app" ] && continue
    is_viewable "$w" && echo "$w"
  done
}

main_window_shown() { [ "$(visible_program_windows | wc -l)" -ge 1 ]; }

app_window_known() { APP="$(app_window)"; [ -n "$APP" ]; }

# Sets APP once the program's windows carry their properties.
wait_for_app_window() {
  poll 10 app_window_known || fatal "the program made no application window (stderr: $(head -c 300 "$E2E_TMP/stderr"))"
}

wait_for_main_window() {
  wait_for_app_window
  poll 10 main_window_shown || fatal "the program showed no window (stderr: $(head -c 300 "$E2E_TMP/stderr"))"
  MAIN="$(visible_program_windows | head -n 1)"
}

geometry() {  # x y width height of a window's surface
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^ +Width:/{w=$NF} /^ +Height:/{h=$NF} END{print x, y, w, h}'
}

wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | awk '/window state/{print $NF}'; }
net_wm_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
title_of() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# Windows of the program that a task bar would list: managed, not skipped.
task_bar_windows() {
  local w
  for w in $(program_windows); do
    [ -n "$(wm_state "$w")" ] || continue
    [ "$(wm_state "$w")" = "Withdrawn" ] && continue
    net_wm_state "$w" | grep -q _NET_WM_STATE_SKIP_TASKBAR && continue
    echo "$w"
  done
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
voluntary_switches() { awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$1/status"; }

# The program sleeps: no CPU time and no wake-up over SECONDS.
check_idle() {
  local seconds="$1" t0 t1 s0 s1
  sleep 0.3  # let the start-up's last expose and focus traffic settle
  t0="$(cpu_ticks "$PROG_PID")"; s0="$(voluntary_switches "$PROG_PID")"
  sleep "$seconds"
  t1="$(cpu_ticks "$PROG_PID")"; s1="$(voluntary_switches "$PROG_PID")"
  check "idle: no CPU time over ${seconds} s (ticks $t0 -> $t1)" [ "$t0" = "$t1" ]
  check "idle: no wake-up over ${seconds} s (voluntary switches $s0 -> $s1)" [ "$s0" = "$s1" ]
}

# The start-up layout: one window besides the application window, at (0,0),
# 289 wide and at least 401 high (the client area under the menu bar).
check_layout() {
  local n geo
  n="$(visible_program_windows | wc -l)"
  check "exactly one program window on screen (found $n)" [ "$n" -eq 1 ]
  read -r gx gy gw gh <<<"$(geometry "$MAIN")"
  check "main window at (0,0) (found $gx,$gy)" [ "$gx,$gy" = "0,0" ]
  check "main window 289 wide (found $gw)" [ "$gw" -eq 289 ]
  check "main window at least 401 high (found $gh)" [ "$gh" -ge 401 ]
  geo="$(geometry "$APP")"
  check "application window is 1x1 (found $geo)" [ "$(echo "$geo" | awk '{print $3 "x" $4}')" = "1x1" ]
}

# Copies the binary under another name, so that the title comes from that name.
program_named() {
  mkdir -p "$E2E_TMP/bin"
  cp "$1" "$E2E_TMP/bin/$2"
  echo "$E2E_TMP/bin/$2"
}
