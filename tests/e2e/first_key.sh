#!/usr/bin/env bash
# The first keys of the program's life, on a bare server: a key sent the moment
# the window maps (it may come before the input method is open, or before the
# keyboard extension has started, in a locked second group too) and one sent
# once the program is idle both arrive; a dead key followed by a letter composes
# on the very first press, also while xdotool remaps a spare keycode for it, and
# so does a Compose sequence; the idle program makes no wake-ups once it has
# started.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
ensure_display
if wm_ready; then fatal "a window manager runs on $DISPLAY; this test needs a bare server"; fi

restore_layout() { setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_layout; e2e_cleanup' EXIT

# Edit1, which has the focus at start, should hold TEXT: copied out through the clipboard.
check_edit1() {
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is "$2"; then pass "$1"; else fail "$1 (clipboard: \"$(clipboard)\")"; fi
}
# Through the X library: "lock G" locks the layout group G (0-3), a number presses and
# releases that key code through XTEST in the group as it is (xdotool would switch the
# group to wherever it finds a key's keysym). "at-map FILE CODE..." creates FILE once it
# watches the screen, then, the moment a window wider than one pixel maps, holds the
# server, puts the pointer on that window (nothing may have the focus yet) and sends
# the codes: they reach the program before the server handles anything more it asks,
# so often before its keyboard extension has started (a race with the program's own
# pace, which the held server narrows but cannot close).
xkeys() {
  python3 -c '
import ctypes, sys, time
x = ctypes.CDLL("libX11.so.6"); t = ctypes.CDLL("libXtst.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.restype = ctypes.c_ulong
d = ctypes.c_void_p(x.XOpenDisplay(None))
if not d.value: sys.exit(1)
args = sys.argv[1:]
def send(codes):
    return all(t.XTestFakeKeyEvent(d, int(c), down, 0) for c in codes for down in (1, 0))
if args[0] == "lock":
    ok = x.XkbLockGroup(d, 0x100, int(args[1]))
elif args[0] == "at-map":
    x.XSelectInput(d, ctypes.c_ulong(x.XDefaultRootWindow(d)), ctypes.c_long(1 << 19))  # SubstructureNotify
    x.XSync(d, 0)
    open(args[1], "w").close()
    event = (ctypes.c_long * 24)()
    ok = False
    while not ok:
        x.XNextEvent(d, event)
        if ctypes.c_int.from_buffer(event).value != 19:  # MapNotify: event, then the window
            continue
        x.XGrabServer(d)  # before the look at the window: the program goes on meanwhile
        width = ctypes.c_uint()
        unused = [ctypes.c_uint() for _ in range(4)]
        win = ctypes.c_ulong()
        x.XGetGeometry(d, ctypes.c_ulong(event[5]), ctypes.byref(win), ctypes.byref(unused[0]), ctypes.byref(unused[1]),
                       ctypes.byref(width), ctypes.byref(unused[2]), ctypes.byref(unused[3]), ctypes.byref(unused[3]))
        if width.value <= 1:
            x.XUngrabServer(d)
            continue
        x.XWarpPointer(d, 0, ctypes.c_ulong(event[5]), 0, 0, 0, 0, 40, 60)
        ok = send(args[2:])
        x.XSync(d, 0)
        time.sleep(0.05)
        x.XUngrabServer(d)
else:
    ok = send(args)
x.XSync(d, 0)
sys.exit(0 if ok else 1)' "$@" || fatal "xkeys $* failed"
}
main_mapped() { [ -n "$(xdotool search --onlyvisible --pid "$PROG_PID" 2>/dev/null)" ]; }

# name | layout (empty: as it is) | keys sent right after the map ("held ...": with the
# server held at the map, xkeys at-map) | keys sent once idle | Edit1's text | the layout
# group locked before the start (empty: as it is; the keys are then key codes sent by xkeys)
cases=(
  "a key at the map, one at idle||7|8|78"
  "keys at the map and once idle in a locked second group|us,ru|41|40|ав|1"
  "keys sent with the server held at the map, in a locked second group|us,ru|held 41 40||ав|1"
  "two keys once idle|||1 2|12"
  "a dead key on a real keycode|us(intl)||dead_acute e|é"
  "a dead key on a remapped keycode|us||dead_grave a|à"
  "a Compose sequence|us||Multi_key apostrophe e|é"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name layout early late want group <<<"$row"
  echo "== $name"
  [ -n "$layout" ] && setxkbmap "$layout"
  send=(xdotool key)
  if [ -n "$group" ]; then xkeys lock "$group"; send=(xkeys); fi
  held=""
  if [[ "$early" == held* ]]; then
    held="${early#held }" early=""
    rm -f "$E2E_TMP/watching"
    (xkeys at-map "$E2E_TMP/watching" $held) &
    sender=$!
    E2E_PIDS+=("$sender")
    poll 10 test -e "$E2E_TMP/watching" || fatal "xkeys at-map did not start"
  fi
  start_program "$VESK"
  poll 10 main_mapped || fatal "the main window did not map"
  [ -n "$early" ] && "${send[@]}" $early
  if [ -n "$held" ]; then wait "$sender" || fatal "xkeys at-map failed"; fi
  wait_for_main_window
  if [ -n "$late" ]; then
    check_idle 1
    "${send[@]}" $late
  fi
  check_edit1 "Edit1 holds \"$want\"" "$want"
  check_idle 1
  xdotool key alt+F4
  wait_exit 10
  check "Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  restore_layout
done
finish
