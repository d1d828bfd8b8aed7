#!/usr/bin/env bash
# The program under each of several window managers, each on a server of its own
# with a fresh program: the main window stays at (0,0) and 289x421 after an
# Alt+drag, another client's move requests and a maximise request; the invisible
# application window stays 1x1 after maximise and full-screen requests on it; a
# main window minimised on its own comes back when the task-bar entry is
# activated; and after F10 and Esc the first Alt+F4 ends the program with 0.
#
# The rows run by default are the managers that install quickly from Debian
# (scripts/setup.sh installs them). Others may be named after the program, e.g.
#   tests/e2e/window_managers.sh build/vesk kwin mutter xfwm4 metacity jwm
# ("kwin" runs kwin_x11 with its shortcut daemon in a private D-Bus session, as a
# desktop would: there, Alt+F4 is the daemon's global shortcut, not the program's;
# mutter and xfwm4 get a private D-Bus session as well).
source "$(dirname "$0")/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk [window manager...]}"
[ -x "$VESK" ] || fatal "no program at $VESK"
shift
ROWS=("$@")
((${#ROWS[@]})) || ROWS=(icewm openbox fluxbox)

# wm_command NAME: the command line that starts the manager NAME.
wm_command() {
  case "$1" in
    icewm | openbox | jwm | metacity) echo "$1" ;;
    xfwm4) echo "dbus-run-session -- xfwm4 --compositor=off" ;;
    mutter) echo "dbus-run-session -- mutter --x11 --replace" ;;
    fluxbox) echo "fluxbox -rc $E2E_TMP/home/.fluxbox/init" ;;
    kwin) echo "dbus-run-session -- sh -c 'kglobalaccel5 & exec kwin_x11'" ;;
    *) fatal "no row for the window manager \"$1\"" ;;
  esac
}

# fluxbox's first start would set a wallpaper through a helper that pops up an
# error window on a bare server: its own configuration keeps the background alone.
prepare_fluxbox() {
  mkdir -p "$E2E_TMP/home/.fluxbox"
  printf 'session.styleOverlay: %s\nsession.screen0.toolbar.visible: true\n' \
    "$E2E_TMP/home/.fluxbox/overlay" >"$E2E_TMP/home/.fluxbox/init"
  echo 'background: none' >"$E2E_TMP/home/.fluxbox/overlay"
}

# A server of the row's own.
source "$(dirname "$0")/../../scripts/xvfb.sh"
start_row_xvfb() {
  xvfb_server DISPLAY || fatal "Xvfb did not start"
  export DISPLAY
  E2E_XVFB_PID=$XVFB_SERVER_PID
  E2E_PIDS+=("$E2E_XVFB_PID")
}

start_wm() {
  mkdir -p "$E2E_TMP/home"
  [ "$1" = fluxbox ] && prepare_fluxbox
  HOME="$E2E_TMP/home" bash -c "exec $(wm_command "$1")" >"$E2E_TMP/wm.log" 2>&1 &
  WM_PID=$!
  E2E_PIDS+=("$WM_PID")
  poll 20 wm_ready || fatal "$1 did not start ($(tail -c 300 "$E2E_TMP/wm.log"))"
  # A manager names its check window before it is through its own start: a program
  # mapped in that moment (openbox, about one start in four here) stays unmapped
  # and unmanaged. The rows test the program under a running manager, so they give
  # the manager a moment to finish starting.
  sleep 1
}

# Ends the row: the manager, then its server (which takes any helper of the
# manager along with its connection).
stop_row() {
  kill "$WM_PID" 2>/dev/null || true
  wait "$WM_PID" 2>/dev/null || true
  kill "$E2E_XVFB_PID" 2>/dev/null || true
  wait "$E2E_XVFB_PID" 2>/dev/null || true
}

# A request to the manager takes effect, and our answer to it, after a few
# round trips: each check waits a moment, then polls for the wanted state.
settle() { sleep 0.3; }

main_in_place() { [ "$(geometry "$MAIN")" = "0 0 289 421" ]; }
app_is_1x1() { [ "$(geometry "$APP" | awk '{print $3 "x" $4}')" = "1x1" ]; }
app_has_no_large_state() { ! net_wm_state "$APP" | grep -qE 'MAXIMIZED|FULLSCREEN'; }

check_main_in_place() {  # check_main_in_place WHAT
  settle
  if poll 5 main_in_place; then pass "$1: main window at (0,0), 289x421"
  else fail "$1: main window at (0,0), 289x421 (found $(geometry "$MAIN"))"; fi
}

run_row() {
  local wm="$1"
  echo "== $wm"
  start_row_xvfb
  start_wm "$wm"
  start_program "$VESK"
  wait_for_main_window
  check "$wm: the start places the main window at (0,0), 289x421" poll 5 main_in_place

  # A drag as a hand makes it, in small steps, with the manager's modifier.
  local modifier=alt steps=() i
  [ "$wm" = kwin ] && modifier=super
  for i in $(seq 1 12); do steps+=(mousemove $((100 + i * 12)) $((100 + i * 8))); done
  xdotool mousemove 100 100 keydown "$modifier" mousedown 1 "${steps[@]}" mouseup 1 keyup "$modifier"
  check_main_in_place "$wm: after a $modifier+drag"
  wmctrl -i -r "$MAIN" -e 0,150,100,-1,-1
  check_main_in_place "$wm: after wmctrl -e"
  xdotool windowmove "$MAIN" 150 100
  check_main_in_place "$wm: after xdotool windowmove"
  wmctrl -i -r "$MAIN" -b add,maximized_vert,maximized_horz
  check_main_in_place "$wm: after a maximise request"
  wmctrl -i -r "$MAIN" -b remove,maximized_vert,maximized_horz
  check_main_in_place "$wm: after the request to restore it"

  local state
  for state in maximized_vert,maximized_horz fullscreen; do
    wmctrl -i -r "$APP" -b "add,$state"
    settle
    check "$wm: the application window stays 1x1 after a $state request" poll 5 app_is_1x1
    check "$wm: ... and the state is taken back" poll 5 app_has_no_large_state
  done

  # Managers that offer no Minimise for a window without that function leave it
  # on screen; the others minimise it, and the entry must bring it back.
  xdotool windowminimize "$MAIN" 2>/dev/null || true
  settle
  wmctrl -i -a "$APP"
  check "$wm: activating the entry shows a main window minimised on its own" poll 5 is_viewable "$MAIN"
  check_main_in_place "$wm: ... in its place"

  xdotool key F10
  settle
  xdotool key Escape
  settle
  xdotool key alt+F4
  wait_exit 10
  check "$wm: after F10 and Esc, the first Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  stop_row
}

for wm in "${ROWS[@]}"; do run_row "$wm"; done
finish
