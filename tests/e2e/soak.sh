#!/usr/bin/env bash
# Soak: random keys (F-keys, Alt combinations, Tab, Esc, the menu key, editing keys,
# Latin and Cyrillic text), clicks, double-clicks, right-clicks, drags and pointer
# moves over the whole main window, in batches, on a bare server and under icewm.
# After each batch: the program lives and answers _NET_WM_PING, only its main window
# and its popups are mapped (and Esc closes the popups), Edit1 holds at most four
# characters, and covering the window and uncovering it leaves the same pixels. At
# the end WM_DELETE_WINDOW ends it with 0 and nothing was said on stderr (a
# sanitizer report would be).
#
# The input comes from bash's seeded generator: the seed is printed, and
# VESK_SOAK_SEED=N replays the same input. VESK_SOAK_BATCHES and VESK_SOAK_EVENTS
# (events per batch) lengthen the run by hand.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
source "$E2E_DIR/../../scripts/lib/peer_lib.bash"

SEED="${VESK_SOAK_SEED:-$(( $(od -An -N2 -tu2 /dev/urandom) % 32768 ))}"
BATCHES="${VESK_SOAK_BATCHES:-6}"
EVENTS="${VESK_SOAK_EVENTS:-80}"
echo "soak: seed $SEED, $BATCHES batches of $EVENTS events per session (VESK_SOAK_SEED=$SEED replays it)"
RANDOM="$SEED"

# The keys. Left out: every key with which the window manager (or, with none, the
# program itself) closes, hides, moves or resizes the window or opens a menu of its
# own whose next key could do so: Alt+F4 (close), Alt+F3 and Alt+Space (the window
# menu, where "c" closes), Alt+F2 and Alt+F5..F12 (move, size, minimise, maximise,
# roll up, hide), Alt+Tab and Alt+Esc (switch windows), Ctrl+Esc, Shift+Esc and the
# Super keys (the desktop's menus), Ctrl+Alt+Del (log-off). Ending the run that way
# is a user's close, tested elsewhere, not a fault the soak looks for.
KEYS=(
  Tab shift+Tab Escape Return space BackSpace Delete ctrl+BackSpace ctrl+Delete
  Left Right Up Down Home End shift+Left shift+Right shift+Home shift+End ctrl+Left ctrl+Right
  F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 shift+F10 Menu
  alt alt+f alt+o alt+u alt+p alt+e alt+a alt+x alt+1 alt+Cyrillic_a alt+Cyrillic_ef alt+Down
  ctrl+a ctrl+c ctrl+x ctrl+v ctrl+z
  a z q 1 4 7 0 minus Cyrillic_a Cyrillic_zhe Cyrillic_YA Cyrillic_shcha
)
WORDS=(Ж 123 E330 абвгд Привет 'дом 42' x9 ЁЖЩЮ ю 9999999)

pick() { local -n arr="$1"; echo "${arr[RANDOM % ${#arr[@]}]}"; }

# Positions inside the main window, from its geometry.
rand_x() { echo $((MX + RANDOM % MW)); }
rand_y() { echo $((MY + RANDOM % MH)); }

# One batch: xdotool chains of actions; text goes by itself, as "type" takes the
# rest of a chain as its text.
run_batch() {
  local chain=() n r x y
  for ((n = 0; n < EVENTS; n++)); do
    r=$((RANDOM % 100))
    if ((r < 34)); then
      chain+=(key --delay 8 "$(pick KEYS)")
    elif ((r < 42)); then
      ((${#chain[@]})) && xdotool "${chain[@]}"
      chain=()
      xdotool type --delay 15 "$(pick WORDS)"
    elif ((r < 64)); then
      chain+=(mousemove "$(rand_x)" "$(rand_y)")
    elif ((r < 80)); then
      chain+=(mousemove "$(rand_x)" "$(rand_y)" click)
      ((RANDOM % 5 == 0)) && chain+=(--repeat 2 --delay 60)
      chain+=("$(( RANDOM % 4 == 0 ? 3 : 1 ))")
    else
      x="$(rand_x)" y="$(rand_y)"
      chain+=(mousemove "$x" "$y" mousedown 1 mousemove "$(rand_x)" "$(rand_y)"
              mousemove "$(rand_x)" "$(rand_y)" mouseup 1)
    fi
  done
  ((${#chain[@]})) && xdotool "${chain[@]}"
  return 0
}

# --- the checks after a batch ---------------------------------------------------

override_redirect() { xwininfo -id "$1" 2>/dev/null | grep -q "Override Redirect State: yes"; }

# Viewable windows of the program other than the application and the main window.
extra_windows() {
  local w
  for w in $(program_windows); do
    [ "$w" = "$APP" ] || [ "$w" = "$MAIN" ] && continue
    is_viewable "$w" && echo "$w"
  done
}
only_popups_besides_main() {
  local w
  for w in $(extra_windows); do override_redirect "$w" || return 1; done
  return 0
}
no_extra_windows() { [ -z "$(extra_windows)" ]; }

main_pixels() { import -window "$MAIN" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
# Two shots in a row alike: nothing is being painted.
settled() { local a; a="$(main_pixels)"; SHOT_SUM="$(main_pixels)"; [ "$a" = "$SHOT_SUM" ]; }
same_pixels() { [ "$(main_pixels)" = "$SHOT_SUM" ]; }

code_points() { printf %s "$1" | iconv -f UTF-8 -t UTF-32LE | wc -c | awk '{print $1 / 4}'; }

# Edit1's text: a marker owns the clipboard, then a click into Edit1, Ctrl+A, Ctrl+C.
# The program handles its events in order, so once it answers a ping the copy is done;
# an empty Edit1 copies nothing and the marker stays.
edit1_text() {
  printf '#marker#' | xclip -i -selection clipboard -quiet >/dev/null 2>&1 &
  local marker=$!
  E2E_PIDS+=("$marker")
  poll 5 bash -c '[ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "#marker#" ]' || true
  xdotool mousemove $((MX + EDIT1_X + 10)) $((MY + EDIT1_Y + 10)) click 1 key ctrl+a ctrl+c
  answers_ping >/dev/null || true
  local text
  text="$(clipboard)"
  kill "$marker" 2>/dev/null || true
  wait "$marker" 2>/dev/null || true
  [ "$text" = "#marker#" ] && text=""
  printf %s "$text"
}

check_batch() {  # name
  local where="$1" text n
  if ! program_alive; then fatal "$where: the program ended (stderr: $(head -c 2000 "$E2E_TMP/stderr"))"; fi
  check "$where: answers _NET_WM_PING" answers_ping
  check "$where: only the main window and popups are mapped" only_popups_besides_main
  xdotool key Escape key Escape key Escape mousemove 700 600
  check "$where: Esc closes every popup" poll 5 no_extra_windows
  text="$(edit1_text)"
  n="$(code_points "$text")"
  check "$where: Edit1 holds at most 4 characters (\"$text\")" [ "$n" -le 4 ]
  xdotool mousemove 700 600
  if poll 5 settled; then
    read -r gx gy gw gh <<<"$(geometry "$MAIN")"
    "$PEER" cover "$gx" "$gy" "$gw" "$gh"
    if poll 5 same_pixels; then pass "$where: cover and expose leave the same pixels"
    else
      fail "$where: cover and expose changed the pixels"
      [ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" && import -window root "$VESK_E2E_SHOTS/soak_$where.png"
    fi
  else
    fail "$where: the window keeps changing while nothing happens"
  fi
}

soak_session() {  # name, with_wm
  local name="$1" t0=$SECONDS b
  echo "== $name"
  start_xvfb_with -screen 0 1024x768x24
  poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
  setxkbmap -layout us,ru
  [ "$2" = yes ] && start_icewm
  start_program "$VESK"
  wait_for_main_window
  read -r MX MY MW MH <<<"$(geometry "$MAIN")"
  for ((b = 1; b <= BATCHES; b++)); do
    run_batch
    check_batch "$name batch $b"
  done
  "$PEER" delete "$MAIN"
  wait_exit 30
  check "$name: WM_DELETE_WINDOW ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
  check "$name: nothing on stderr ($(head -c 2000 "$E2E_TMP/stderr"))" [ ! -s "$E2E_TMP/stderr" ]
  echo "soak: $name: $((BATCHES * EVENTS)) events in $((SECONDS - t0)) s"
  [ "$2" = yes ] && stop_icewm
  stop_server
}

soak_session bare no
soak_session icewm yes
finish
