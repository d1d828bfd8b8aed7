#!/usr/bin/env bash
# An 8-bit PseudoColor screen: the program draws the classic look from colours it
# allocates in the default colour map, so the screenshot shows the classic greys
# and colours (not only black and white), and the program ends with 0. With the map
# full (another client holds every free cell, as a grey ramp), it draws with the
# nearest colours the map holds: still readable, and greys stay grey.
source "$(dirname "$0")/../../scripts/lib/e2e_lib.bash"
VESK="${1:?usage: $0 path/to/vesk}"
[ -x "$VESK" ] || fatal "no program at $VESK"
source "$E2E_DIR/../../scripts/lib/peer_lib.bash"

start_xvfb_with -screen 0 1024x768x8
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
check "the screen's default visual is PseudoColor" \
  bash -c 'xdpyinfo | grep -A4 "default visual id" | grep -q PseudoColor'
start_program "$VESK"
wait_for_main_window
check "the program answers _NET_WM_PING" answers_ping

SHOT="$E2E_TMP/palette_screen.png"
shot_colours() {  # distinct colours in the main window's rectangle
  import -window root "$SHOT" &&
    convert "$SHOT" -crop 289x421+0+0 +repage -format %k info:
}
# Painted: more than the black and white of a cleared screen.
painted() { [ "$(shot_colours)" -gt 8 ]; }
check "the window shows many colours" poll 10 painted
[ -n "${VESK_E2E_SHOTS:-}" ] && mkdir -p "$VESK_E2E_SHOTS" && cp "$SHOT" "$VESK_E2E_SHOTS/"
pixel() { convert "$SHOT" -crop "1x1+$1+$2" +repage -depth 8 -format '%[hex:p{0,0}]' info: | cut -c1-6; }
# The search group's face (inside GroupBox1, under the menu bar), a data field's
# white inside, the banner's red title text and the menu bar's black caption.
check "the face is the classic grey C0C0C0 (found $(pixel 150 120))" [ "$(pixel 150 120)" = C0C0C0 ]
check "a data field is white (found $(pixel 100 240))" [ "$(pixel 100 240)" = FFFFFF ]
dark="$(convert "$SHOT" -crop 40x12+4+3 +repage -fill white +opaque black -fill black -opaque black -negate \
  -format '%[fx:round(mean*w*h)]' info:)"
check "the menu bar's first caption is drawn in black ($dark pixels)" [ "$dark" -gt 20 ]
check "nothing on stderr ($(head -c 300 "$E2E_TMP/stderr"))" [ ! -s "$E2E_TMP/stderr" ]
"$PEER" delete "$APP"
wait_exit 10
check "WM_DELETE_WINDOW ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
stop_server

echo "== a full colour map"
start_xvfb_with -screen 0 1024x768x8
poll 10 xdpyinfo >/dev/null 2>&1 || fatal "Xvfb $DISPLAY did not start"
"$PEER" fill-colormap >"$E2E_TMP/filled" &
E2E_PIDS+=("$!")
check "another client takes the free cells" poll 10 grep -q '^[1-9]' "$E2E_TMP/filled"
start_program "$VESK"
wait_for_main_window
grey_ramp_shown() { [ "$(shot_colours)" -gt 4 ]; }
check "the window shows several of the map's greys" poll 10 grey_ramp_shown
[ -n "${VESK_E2E_SHOTS:-}" ] && cp "$SHOT" "$VESK_E2E_SHOTS/palette_screen_full_map.png"
face="$(pixel 150 120)"
check "the face is a light grey ($face)" \
  bash -c '[ "${1:0:2}" = "${1:2:2}" ] && [ "${1:2:2}" = "${1:4:2}" ] && [ $((16#${1:0:2})) -ge 160 ] && [ $((16#${1:0:2})) -lt 255 ]' _ "$face"
check "nothing on stderr ($(head -c 300 "$E2E_TMP/stderr"))" [ ! -s "$E2E_TMP/stderr" ]
"$PEER" delete "$APP"
wait_exit 10
check "WM_DELETE_WINDOW ends it with 0 (got $CODE)" [ "$CODE" -eq 0 ]
stop_server
finish
