#!/usr/bin/env bash
# The parsed compose table's cache, for a user who is not root (Xlib keeps no
# user cache for root): the first start makes the program's cache folder with
# mode 0700 and Xlib writes the table there with mode 0600; a later start maps
# that file instead of parsing the table; XDG_CACHE_HOME and a folder the user
# named in XCOMPOSECACHE are honoured; a folder of another user's is left alone
# and a damaged cache file is not mapped. A Compose sequence types "é" in every
# case, so the local method works with or without a cache.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
command -v setpriv >/dev/null || fatal "setpriv is missing (util-linux)"
USER_ID=65534   # nobody
id -u "$USER_ID" >/dev/null 2>&1 || getent passwd "$USER_ID" >/dev/null || fatal "no user $USER_ID"
ensure_display
if wm_ready; then fatal "a window manager runs on $DISPLAY; this test needs a bare server"; fi
chmod 711 "$E2E_TMP"  # the user's homes lie below it

restore_layout() { setxkbmap -layout us 2>/dev/null || true; }
trap 'restore_layout; e2e_cleanup' EXIT

new_home() {  # new_home NAME: an empty home of the user's own, mode 0700
  local h="$E2E_TMP/$1"
  mkdir "$h"; chown "$USER_ID:$USER_ID" "$h"; chmod 700 "$h"
  echo "$h"
}
# start_as_user HOME [VAR=value...]: the program as that user, with a clean environment.
start_as_user() {
  local home="$1"; shift
  setpriv --reuid="$USER_ID" --regid="$USER_ID" --clear-groups \
    env -i DISPLAY="$DISPLAY" HOME="$home" PATH=/usr/bin:/bin "$@" "$VESK" \
    >"$E2E_TMP/stdout" 2>"$E2E_TMP/stderr" &
  PROG_PID=$!  # setpriv and env exec, so this is the program's
  E2E_PIDS+=("$PROG_PID")
  wait_for_main_window
}
# Types Multi_key ' e into Edit1 (which has the focus at start) and reads it back.
check_compose() {
  xdotool key Multi_key apostrophe e
  xdotool key ctrl+a ctrl+c
  if poll 5 clipboard_is "é"; then pass "$1: Multi_key ' e types \"é\""; else fail "$1: Multi_key ' e gave \"$(clipboard)\""; fi
}
stop() {
  xdotool key alt+F4
  wait_exit 10
  check "$1: Alt+F4 ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
}
mode_of() { stat -c '%a %u' "$1"; }
cache_files() { find "$1" -maxdepth 1 -type f 2>/dev/null; }
maps_file_in() { grep -q " $1/" "/proc/$PROG_PID/maps"; }
maps_no_file_in() { ! maps_file_in "$1"; }

setxkbmap -layout us

echo "== first start: the folder is made and the table written"
home="$(new_home plain)"
start_as_user "$home"
check_compose "first start"
folder="$home/.cache/vesk/compose"
for d in "$home/.cache" "$home/.cache/vesk" "$folder"; do
  check "$d is the user's, mode 700 (got $(mode_of "$d" 2>/dev/null))" [ "$(mode_of "$d" 2>/dev/null)" = "700 $USER_ID" ]
done
file="$(cache_files "$folder" | head -n 1)"
check "the cache file exists" [ -n "$file" ]
[ -n "$file" ] && check "the cache file is the user's, mode 600 (got $(mode_of "$file"))" [ "$(mode_of "$file")" = "600 $USER_ID" ]
stop "first start"

echo "== a later start maps the cache"
start_as_user "$home"
check_compose "later start"
check "the cache file is mapped" maps_file_in "$folder"
stop "later start"

echo "== XDG_CACHE_HOME names the cache folder"
home="$(new_home xdg)"
mkdir "$home/xdg"; chown "$USER_ID:$USER_ID" "$home/xdg"
start_as_user "$home" XDG_CACHE_HOME="$home/xdg"
check_compose "XDG_CACHE_HOME"
check "the table is written under XDG_CACHE_HOME" [ -n "$(cache_files "$home/xdg/vesk/compose")" ]
check "nothing is made in ~/.cache" [ ! -e "$home/.cache" ]
stop "XDG_CACHE_HOME"

echo "== the user's own XCOMPOSECACHE is kept"
home="$(new_home named)"
mkdir -m 700 "$home/mine"; chown "$USER_ID:$USER_ID" "$home/mine"
start_as_user "$home" XCOMPOSECACHE="$home/mine"
check_compose "XCOMPOSECACHE"
check "the table is written to the user's folder" [ -n "$(cache_files "$home/mine")" ]
check "nothing is made in ~/.cache" [ ! -e "$home/.cache" ]
stop "XCOMPOSECACHE"

echo "== a cache folder owned by another user is not used"
home="$(new_home foreign)"
mkdir -p "$home/.cache/vesk/compose"; chmod 777 "$home/.cache/vesk/compose"
chown "$USER_ID:$USER_ID" "$home/.cache" "$home/.cache/vesk"
start_as_user "$home"
check_compose "foreign folder"
check "nothing is written there" [ -z "$(cache_files "$home/.cache/vesk/compose")" ]
check "its mode is left as it was" [ "$(mode_of "$home/.cache/vesk/compose")" = "777 0" ]
stop "foreign folder"

echo "== a damaged cache file is not mapped"
home="$(new_home damaged)"
mkdir -p "$home/.cache/vesk/compose"; chmod -R 700 "$home/.cache"
cp "$file" "$home/.cache/vesk/compose/"
damaged="$home/.cache/vesk/compose/$(basename "$file")"
head -c 64 /dev/urandom | dd of="$damaged" conv=notrunc status=none  # its header
chown -R "$USER_ID:$USER_ID" "$home/.cache"
start_as_user "$home"
check_compose "damaged header"
check "the damaged file is not mapped" maps_no_file_in "$home/.cache/vesk/compose"
stop "damaged header"

echo "== a truncated cache file is not mapped"
truncate -s 4096 "$damaged"
start_as_user "$home"
check_compose "truncated file"
check "the truncated file is not mapped" maps_no_file_in "$home/.cache/vesk/compose"
stop "truncated file"

echo "== a home that does not exist is not made"
home="$(new_home parent)/missing"  # the user may write its parent: only the rule keeps it unmade
start_as_user "$home"
check_compose "missing home"
check "no home is made" [ ! -e "$home" ]
stop "missing home"

echo "== root: no cache folder is made"
home="$E2E_TMP/root-home"; mkdir -m 700 "$home"
start_program "$VESK" HOME="$home"
wait_for_main_window
check_compose "root"
check "no folder is made for root" [ ! -e "$home/.cache" ]
stop "root"
finish
