#!/usr/bin/env bash
# The program under each of several window managers, each on a server of its own
# with a fresh program: the main window stays in its place and 289x421 after a
# drag with the manager's modifier, another client's move requests and a maximise
# request (managers that do not frame it: at (0,0); managers that frame it against
# its hints: where the manager first put it, twice in a row); the invisible
# application window stays 1x1 after maximise and full-screen requests on it; a
# minimise and restore through the task-bar entry brings the program back for good;
# a main window minimised on its own comes back when the entry is activated; and
# after F10 and Esc the first Alt+F4 ends the program with 0.
#
# With no manager named, every row that scripts/setup.sh installs runs, one after
# the other; ctest runs each of them as a test of its own, in parallel. Others may
# be named after the program, e.g.
#   tests/e2e/window_managers.sh build/vesk kwin mutter xfwm4 metacity jwm
# ("kwin" runs kwin_x11 with its shortcut daemon in a private D-Bus session, as a
# desktop would: there, Alt+F4 is the daemon's global shortcut, not the program's;
# mutter and xfwm4 get a private D-Bus session as well).
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk [window manager...]}"
[ -x "$VESK" ] || fatal "no program at $VESK"
shift
ROWS=("$@")
((${#ROWS[@]})) || ROWS=(icewm openbox fluxbox fvwm3 herbstluftwm bspwm awesome evilwm enlightenment xfwm4)

# wm_command NAME: the command line that starts the manager NAME.
wm_command() {
  case "$1" in
    icewm | openbox | jwm | metacity) echo "$1" ;;
    xfwm4) echo "dbus-run-session -- xfwm4 --compositor=off" ;;
    mutter) echo "dbus-run-session -- mutter --x11 --replace" ;;
    fluxbox) echo "fluxbox -rc $E2E_TMP/home/.fluxbox/init" ;;
    kwin) echo "dbus-run-session -- sh -c 'kglobalaccel5 & exec kwin_x11'" ;;
    fvwm3 | herbstluftwm | awesome) echo "$1" ;;
    # evilwm's default font is "variable", which a bare server lacks; "fixed" is built in.
    evilwm) echo "evilwm -fn fixed" ;;
    bspwm) echo "bspwm -c $E2E_TMP/home/.config/bspwm/bspwmrc" ;;
    enlightenment) echo "dbus-run-session -- enlightenment_start -profile standard" ;;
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

# bspwm has no desktop until its configuration makes one; its pointer bindings
# (Super+drag moves) are its own defaults.
prepare_bspwm() {
  mkdir -p "$E2E_TMP/home/.config/bspwm"
  printf '#!/bin/sh\nbspc monitor -d 1\n' >"$E2E_TMP/home/.config/bspwm/bspwmrc"
  chmod +x "$E2E_TMP/home/.config/bspwm/bspwmrc"
}

# Enlightenment's first start runs a set-up wizard; its standard profile, copied
# into the user's settings, is what the wizard would leave.
prepare_enlightenment() {
  mkdir -p "$E2E_TMP/home/.e/e/config"
  cp -r /usr/share/enlightenment/data/config/standard "$E2E_TMP/home/.e/e/config/"
  cp /usr/share/enlightenment/data/config/profile.cfg "$E2E_TMP/home/.e/e/config/"
}

# Managers whose defaults frame the main window against its hints (a title bar or a
# border around it); the place they first give it is its place.
frames_main() { case "$1" in fvwm3 | awesome) return 0 ;; *) return 1 ;; esac; }

# The modifier of the manager's move with the pointer; none where the defaults have none.
drag_modifier() {
  case "$1" in
    kwin | bspwm | awesome) echo super ;;
    fvwm3) ;;
    *) echo alt ;;
  esac
}

# A server of the row's own.
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_row_xvfb() {
  xvfb_server DISPLAY || fatal "Xvfb did not start"
  export DISPLAY
  E2E_XVFB_PID=$XVFB_SERVER_PID
  E2E_PIDS+=("$E2E_XVFB_PID")
}

start_wm() {
  mkdir -p "$E2E_TMP/home"
  [ "$1" = fluxbox ] && prepare_fluxbox
  [ "$1" = bspwm ] && prepare_bspwm
  [ "$1" = enlightenment ] && prepare_enlightenment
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

PLACE="0 0 289 421"  # where the main window belongs under the row's manager
main_in_place() { [ "$(geometry "$MAIN")" = "$PLACE" ]; }
app_is_1x1() { [ "$(geometry "$APP" | awk '{print $3 "x" $4}')" = "1x1" ]; }
app_has_no_large_state() { ! net_wm_state "$APP" | grep -qE 'MAXIMIZED|FULLSCREEN'; }

check_main_in_place() {  # check_main_in_place WHAT
  settle
  if poll 5 main_in_place; then pass "$1: main window at $PLACE"
  else fail "$1: main window at $PLACE (found $(geometry "$MAIN"))"; fi
}

# A drag as a hand makes it, in STEPS small steps, with the manager's modifier.
drag_main() {  # drag_main MODIFIER STEPS
  local steps=() i
  for i in $(seq 1 "$2"); do steps+=(mousemove $((100 + i * 12)) $((100 + i * 8))); done
  xdotool mousemove 100 100 keydown "$1" mousedown 1 "${steps[@]}" mouseup 1 keyup "$1"
}


# Keys typed now reach the program: digits typed over the focused box's text come
# back through the clipboard (Ctrl+A, Ctrl+C), so the keys went where the focus is.
# (evilwm gives the X focus to the main window itself, against its input hint: the
# program takes keys there as well.)
program_has_focus() { case "$(xdotool getwindowfocus 2>/dev/null)" in "$APP" | "$MAIN") return 0 ;; *) return 1 ;; esac; }
check_typing() {  # check_typing WHAT DIGITS
  poll 5 program_has_focus || true  # a manager under load takes its time
  xdotool key ctrl+a
  xdotool type --delay 40 "$2"
  xdotool key ctrl+a ctrl+c
  if poll 3 clipboard_is "$2"; then pass "$1: typed keys reach the program"
  else fail "$1: typed keys reach the program (clipboard: \"$(clipboard)\", X focus $(xdotool getwindowfocus 2>/dev/null), program $APP)"; fi
}

# The manager's own command that focuses window W (a hex id).
focus_by_manager() {  # focus_by_manager WM W
  case "$1" in
    herbstluftwm) herbstclient jumpto "$2" ;;
    bspwm) bspc node "$2" -f ;;
    evilwm) xdotool windowactivate "$2" ;;  # evilwm takes activations from pagers only (source 2)
    *) wmctrl -i -a "$2" ;;  # an activation (_NET_ACTIVE_WINDOW), as a window list makes it
  esac
}

# Another program takes the focus, then the manager gives it back to the main window.
check_focus_switch() {  # check_focus_switch WM
  xmessage -geometry +400+300 "another program" >/dev/null 2>&1 &
  local other_pid=$! other=""
  E2E_PIDS+=("$other_pid")
  poll 5 bash -c 'xdotool search --name "^xmessage$" >/dev/null' || true
  other="$(xdotool search --name '^xmessage$' | head -n 1)"
  if [ -z "$other" ]; then fail "$1: another program's window shows"; return; fi
  # Found by name before it is shown: a manager that focuses a new window would
  # give it the focus after the switch back, so the switch waits until it has it.
  poll 5 is_viewable "$other" || true
  settle
  focus_by_manager "$1" "$(printf '0x%x' "$other")"
  check "$1: the manager gives the other program the focus" \
    poll 5 bash -c '[ "$(xdotool getwindowfocus 2>/dev/null)" = '"$other"' ]'
  settle
  focus_by_manager "$1" "$(printf '0x%x' "$MAIN")"
  settle
  check_typing "$1: after the manager focuses another program and then the main window" 73
  [ "$1" = icewm ] && check_switcher_list "$other"
  kill "$other_pid" 2>/dev/null || true
  settle
}

# icewm's Alt+Tab switcher lists the program once (its application window) beside
# OTHER: three Tabs with Alt held go round a list of two to the other program, while
# a list that also held the main window would come back to the program. The main
# window has been mapped anew by the restores before, so this also covers the ask
# that goes with each map.
check_switcher_list() {  # check_switcher_list OTHER
  xdotool keydown alt key Tab
  sleep 0.3
  xdotool key Tab
  sleep 0.2
  xdotool key Tab
  sleep 0.2
  xdotool keyup alt
  if poll 5 bash -c '[ "$(xdotool getwindowfocus 2>/dev/null)" = '"$1"' ]'; then
    pass "icewm: the Alt+Tab switcher lists the program once, without its main window"
  else fail "icewm: the Alt+Tab switcher lists the program once, without its main window (X focus $(xdotool getwindowfocus))"
  fi
  focus_by_manager icewm "$(printf '0x%x' "$MAIN")"
}

main_skips_taskbar() { net_wm_state "$MAIN" | grep -q _NET_WM_STATE_SKIP_TASKBAR; }

app_in_state() { [ "$(wm_state "$APP")" = "$1" ]; }
main_hidden() { ! is_viewable "$MAIN"; }

# The program stays restored: no Iconic state comes back on its own.
stays_restored() {
  local i
  for i in $(seq 10); do
    app_in_state Normal && is_viewable "$MAIN" || return 1
    sleep 0.1
  done
}

# bspwm and evilwm have no minimised state (they ignore WM_CHANGE_STATE): the program stays shown.
minimises() { case "$1" in bspwm | evilwm) return 1 ;; *) return 0 ;; esac; }

check_entry_round_trip() {  # check_entry_round_trip WM N DIGITS: a minimise and restore through the entry
  minimises "$1" || return 0
  xdotool windowminimize "$APP"
  settle
  check "$1: minimise $2 through the entry hides the main window" poll 5 main_hidden
  check "$1: ... and the entry shows the program minimised" poll 5 app_in_state Iconic
  wmctrl -i -a "$APP"
  settle
  check "$1: the entry's activation $2 shows the main window" poll 5 is_viewable "$MAIN"
  check "$1: ... and the program stays restored" stays_restored
  check "$1: ... with the main window off the task bar" poll 5 main_skips_taskbar
  check_typing "$1: after the restore $2" "$3"
  # herbstluftwm places a floating window anew each time it is mapped and ignores
  # requests to move it: the program follows.
  [ "$1" = herbstluftwm ] && PLACE="$(geometry "$MAIN")"
  check_main_in_place "$1: ... in its place"
}

run_row() {
  local wm="$1"
  echo "== $wm"
  start_row_xvfb
  start_wm "$wm"
  start_program "$VESK"
  wait_for_main_window
  if frames_main "$wm"; then
    settle
    PLACE="$(geometry "$MAIN")"
    check "$wm: the start keeps the main window 289x421 (at $PLACE)" [ "${PLACE#* * }" = "289 421" ]
  else
    check "$wm: the start places the main window at (0,0), 289x421" poll 5 main_in_place
  fi

  check "$wm: the main window is off the task bar" poll 5 main_skips_taskbar
  check_typing "$wm: at the start" 12

  local modifier
  modifier="$(drag_modifier "$wm")"
  if [ -n "$modifier" ]; then
    drag_main "$modifier" 12
    check_main_in_place "$wm: after a $modifier+drag"
    # bspwm's move grab is invisible to the program: a long drag is a stream of
    # unasked places, which must not read as a manager that insists.
    if [ "$wm" = bspwm ]; then
      drag_main "$modifier" 8
      check_main_in_place "$wm: after a $modifier+drag of 8 steps"
      drag_main "$modifier" 16
      check_main_in_place "$wm: after a $modifier+drag of 16 steps"
    fi
    # evilwm answers no request while it drags (they wait in its queue), so a drag of
    # more steps than the undos the program makes in a row before it leaves a manager
    # its way must still be undone once it ends; and its keyboard moves of the focused
    # window, after the drag, are undone as the drag was.
    if [ "$wm" = evilwm ]; then
      drag_main "$modifier" 24
      check_main_in_place "$wm: after a $modifier+drag of 24 steps"
      xdotool key ctrl+alt+l
      check_main_in_place "$wm: after its keyboard move (Ctrl+Alt+l) that follows the drag"
      xdotool key ctrl+alt+j ctrl+alt+l
      check_main_in_place "$wm: after two more keyboard moves"
    fi
  fi
  wmctrl -i -r "$MAIN" -e 0,150,100,-1,-1
  check_main_in_place "$wm: after wmctrl -e"
  wmctrl -i -r "$MAIN" -e 0,150,100,-1,-1
  check_main_in_place "$wm: after a second wmctrl -e"
  xdotool windowmove "$MAIN" 150 100
  check_main_in_place "$wm: after xdotool windowmove"
  wmctrl -i -r "$MAIN" -b add,maximized_vert,maximized_horz
  if [ "$wm" = awesome ]; then
    # awesome puts a window it maximised and gave back below its own title bar, and
    # answers every undo with that place again: the program follows (open).
    settle
    poll 5 bash -c '[ "$(xwininfo -id '"$MAIN"' | awk "/^ +Width:/{print \$NF}")" = 289 ]' || true
    settle
    PLACE="$(geometry "$MAIN")"
    check "$wm: after a maximise request the main window keeps 289x421 (at $PLACE)" [ "${PLACE#* * }" = "289 421" ]
  else
    check_main_in_place "$wm: after a maximise request"
  fi
  check "$wm: ... and the main window stays off the task bar" poll 5 main_skips_taskbar
  wmctrl -i -r "$MAIN" -b remove,maximized_vert,maximized_horz
  check_main_in_place "$wm: after the request to restore it"
  check "$wm: ... and the main window stays off the task bar" poll 5 main_skips_taskbar

  local state
  for state in maximized_vert,maximized_horz fullscreen; do
    wmctrl -i -r "$APP" -b "add,$state"
    settle
    if poll 5 app_is_1x1; then pass "$wm: the application window stays 1x1 after a $state request"
    else
      # Only the program's end destroys its application window: say whether it ended.
      fail "$wm: the application window stays 1x1 after a $state request (found $(geometry "$APP" 2>&1 | tail -c 120);" \
        "program $(program_ended && echo ended || echo running), stderr: $(tail -c 300 "$E2E_TMP/stderr"))"
    fi
    # awesome keeps the atoms on the 1x1 window whatever is asked (open).
    [ "$wm" = awesome ] || check "$wm: ... and the state is taken back" poll 5 app_has_no_large_state
  done

  check_entry_round_trip "$wm" once 45
  check_entry_round_trip "$wm" "a second time" 67

  # Managers that offer no Minimise for a window without that function leave it
  # on screen; the others minimise it, and the entry must bring it back.
  xdotool windowminimize "$MAIN" 2>/dev/null || true
  settle
  wmctrl -i -a "$APP"
  check "$wm: activating the entry shows a main window minimised on its own" poll 5 is_viewable "$MAIN"
  check_main_in_place "$wm: ... in its place"

  # (herbstluftwm gives the focus to no window when it shows again a window that it
  # had minimised itself: the user focuses it with the manager's command, as here.)
  check_focus_switch "$wm"

  xdotool key F10
  settle
  xdotool key Escape
  settle
  xdotool key alt+F4
  wait_exit 10
  check "$wm: after F10 and Esc, the first Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  stop_row
}

# Enlightenment's row is a short one: what the program owes a manager that it
# cannot steer otherwise (its start, the round trips through the entry, a focus
# switch). The standard profile writes Xft.dpi 75 into the server's
# resources, so the program starts at that DPI's size; its Alt+F4 closes nothing,
# and it keeps the maximised and full-screen states on the 1 x 1 window (the
# manager's). Its start may open an error box of its own (no ACPI daemon), which
# has the focus until closed: the row closes it first, as a user would.
run_enlightenment_row() {
  local wm=enlightenment
  echo "== $wm"
  start_row_xvfb
  start_wm "$wm"
  if poll 10 bash -c 'xdotool search --name "^ACPI Error$" >/dev/null'; then
    settle
    xdotool key Return  # its OK button, which has the focus
    poll 5 bash -c '! xdotool search --name "^ACPI Error$" >/dev/null' || true
  fi
  start_program "$VESK"
  wait_for_main_window
  check "$wm: the manager shows the application window (WM_STATE Normal)" poll 5 app_in_state Normal
  settle
  PLACE="$(geometry "$MAIN")"
  check "$wm: the start places the main window at (0,0) (at $PLACE)" [ "${PLACE% * *}" = "0 0" ]
  check "$wm: the main window is off the task bar" poll 5 main_skips_taskbar
  check_typing "$wm: at the start" 12
  wmctrl -i -r "$MAIN" -e 0,150,100,-1,-1
  check_main_in_place "$wm: after wmctrl -e"
  check_entry_round_trip "$wm" once 45
  check_entry_round_trip "$wm" "a second time" 67
  check_focus_switch "$wm"
  kill "$PROG_PID" 2>/dev/null || true
  stop_row
}

for wm in "${ROWS[@]}"; do
  if [ "$wm" = enlightenment ]; then run_enlightenment_row; else run_row "$wm"; fi
done
finish
