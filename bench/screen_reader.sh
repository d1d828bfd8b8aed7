#!/usr/bin/env bash
# What a running screen reader costs the program, run by hand: in a private session
# on its own Xvfb with a window manager, N start-ups with accessibility off (no
# accessibility bus), then N with the screen reader running (the program loads its
# adapter module and is announced). Prints the median of each figure for both: the
# time from exec until the main window is viewable (found with xdotool, so a few ms
# coarser than vesk-startup-watch, which needs a server with no window manager), the
# peak RSS and the voluntary context switches and CPU ticks while idle.
#   bench/screen_reader.sh [BUILD_DIR] [N] [IDLE_SECONDS]     (defaults: build 5 5)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-build}" && pwd)"
runs="${2:-5}"
idle="${3:-5}"
[ -x "$build/vesk" ] || { echo "screen_reader: build first (cmake --build $build)" >&2; exit 1; }
source "$root/scripts/lib/orca_lib.bash"
orca_available || { echo "screen_reader: orca, openbox or python3-pyatspi is missing" >&2; exit 1; }
orca_session "$0" "$build" "$runs" "$idle"

status_field() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{sub(/.*\) /, ""); print $12 + $13}' "/proc/$1/stat"; }
one_run() {  # prints: shown_ms rss_kb idle_switches idle_ticks exit_code
  local t0 t1 s0 c0 code=0
  t0=$(date +%s%N)
  start_program "$build/vesk"
  poll 20 main_window_shown || fatal "the main window did not appear"
  t1=$(date +%s%N)
  sleep 1  # the first frame's follow-ups (and with a screen reader, the module and the announcement)
  s0=$(status_field "$PROG_PID" voluntary_ctxt_switches); c0=$(cpu_ticks "$PROG_PID")
  sleep "$idle"
  local s1 c1 rss
  s1=$(status_field "$PROG_PID" voluntary_ctxt_switches); c1=$(cpu_ticks "$PROG_PID")
  rss=$(status_field "$PROG_PID" VmHWM)
  xdotool key --clearmodifiers alt+F4
  wait_exit 10
  echo "$(((t1 - t0) / 1000000)) $rss $((s1 - s0)) $((c1 - c0)) $CODE"
}
run_set() {  # NAME: N runs into $E2E_TMP/NAME
  one_run >/dev/null  # warm-up
  for i in $(seq "$runs"); do
    one_run >>"$E2E_TMP/$1"
    echo "$1 run $i/$runs: $(tail -n 1 "$E2E_TMP/$1")"
  done
}
HOME="$E2E_TMP/home" openbox >/dev/null 2>&1 &
E2E_PIDS+=("$!")
poll 10 wm_ready || fatal "openbox did not start"
run_set off
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
a11y_status set IsEnabled true >/dev/null
a11y_status set ScreenReaderEnabled true >/dev/null
poll 10 a11y_on || fatal "the accessibility bus did not start"
start_orca
run_set orca
median() {  # median of column $2 of file $1
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
echo
echo "median of $runs runs, idle time $idle s, Xvfb 1024x768x24, openbox"
printf '%-30s %14s %14s\n' "figure" "a11y off" "screen reader"
names=("exec to window shown (ms)" "peak RSS (kB)" "idle wake-ups (switches)" "idle CPU (ticks)" "exit code")
for col in 1 2 3 4 5; do
  printf '%-30s %14s %14s\n' "${names[$((col - 1))]}" "$(median "$E2E_TMP/off" $col)" "$(median "$E2E_TMP/orca" $col)"
done
stop_orca
