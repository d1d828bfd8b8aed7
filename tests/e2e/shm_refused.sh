#!/usr/bin/env bash
# A server that offers MIT-SHM but cannot attach the program's segment: the
# program runs in an IPC namespace of its own, so the segment it creates is not
# one the server can see, the server refuses the attach, and the frames go through
# XPutImage instead. Its window shows the same pixels as a run whose segment the
# server did attach, after the first frame and after later ones.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
command -v import >/dev/null && command -v compare >/dev/null || fatal "ImageMagick's import and compare are needed"
ensure_display
if wm_ready; then fatal "a window manager runs on $DISPLAY; this test needs a bare server"; fi
[[ "$(xdpyinfo -queryExtensions)" == *MIT-SHM* ]] || fatal "the server offers no MIT-SHM"

# A private IPC namespace: directly where that is allowed (root with the privilege),
# else inside a user namespace; a container that allows neither skips the check.
isolate=()
for way in "unshare --ipc" "unshare --user --map-root-user --ipc"; do
  if $way true 2>/dev/null; then read -r -a isolate <<<"$way"; break; fi
done
if [ "${#isolate[@]}" -eq 0 ]; then
  echo "skipped: no IPC namespace can be made here"
  exit 0
fi
# unshare execs the program in the new namespace, so it keeps the PID started here.
printf '#!/bin/sh\nexec %s "$VESK_PROGRAM"\n' "${isolate[*]}" >"$E2E_TMP/isolated"
chmod +x "$E2E_TMP/isolated"

segments() { grep -c SYSV "/proc/$1/maps" || true; }
shot() { import -window "$1" "$2" 2>/dev/null; }
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = "0" ]; }
# Some frames over the first: the menu bar's keyboard mode, out and in again.
more_frames() { xdotool mousemove 60 60 key F10 key Escape key F10; sleep 0.3; }

echo "== the server attaches the segment"
start_program "$VESK"
wait_for_main_window
shot "$MAIN" "$E2E_TMP/first_shared.png"
more_frames
check "the program maps a shared segment" poll 5 bash -c "[ \"\$(grep -c SYSV /proc/$PROG_PID/maps)\" -ge 1 ]"
shot "$MAIN" "$E2E_TMP/later_shared.png"
kill -TERM "$PROG_PID"
wait_exit 10
check "it ends with 0 (got $CODE)" [ "$CODE" -eq 0 ]

echo "== the server cannot attach it"
start_program "$E2E_TMP/isolated" VESK_PROGRAM="$VESK"
wait_for_main_window
shot "$MAIN" "$E2E_TMP/first_put.png"
check "the first frame is the same" same "$E2E_TMP/first_shared.png" "$E2E_TMP/first_put.png"
more_frames
shot "$MAIN" "$E2E_TMP/later_put.png"
check "the later frames are the same" same "$E2E_TMP/later_shared.png" "$E2E_TMP/later_put.png"
check "the refused segment is given back" [ "$(segments "$PROG_PID")" -eq 0 ]
kill -TERM "$PROG_PID"
wait_exit 10
check "it ends with 0 (got $CODE)" [ "$CODE" -eq 0 ]
finish
