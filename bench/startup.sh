#!/usr/bin/env bash
# Start-up benchmark, run by hand: vesk against the bare-Xlib floor (bench/floor.c),
# N interleaved runs each on a private Xvfb with no window manager. Prints the
# median of each figure for both programs and their ratio.
#   bench/startup.sh [BUILD_DIR] [N] [IDLE_SECONDS]     (defaults: build 7 5)
# Figures: map and paint time from exec, peak RSS, wake-ups (voluntary context
# switches) and CPU ticks while idle, and the time to exit after WM_DELETE_WINDOW.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-7}"
idle="${3:-5}"
vesk="${VESK_BIN:-$build/vesk}"
floor="$build/bench/vesk-floor"
watch="$build/bench/vesk-startup-watch"
for f in "$vesk" "$floor" "$watch"; do
  [ -x "$f" ] || { echo "startup: $f is missing; build first (cmake --build $build)" >&2; exit 1; }
done

source scripts/lib/xvfb.sh
xvfb_server DISPLAY || exit 1
export DISPLAY
xpid=$XVFB_SERVER_PID
out="$(mktemp -d)"
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; rm -rf "$out"' EXIT

# One warm-up run each, so that neither pays for a cold page cache.
"$watch" 0 100 200 "$floor" >/dev/null
"$watch" 0 100 200 "$vesk" >/dev/null
for i in $(seq "$runs"); do
  "$watch" "$idle" 100 200 "$floor" >>"$out/floor"
  "$watch" "$idle" 100 200 "$vesk" >>"$out/vesk"
  echo "run $i/$runs: floor $(tail -n 1 "$out/floor") | vesk $(tail -n 1 "$out/vesk")" >&2
done

median() {  # median of column $2 of file $1
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
echo
echo "median of $runs runs, idle time $idle s, Xvfb 1024x768x24, no window manager"
printf '%-30s %12s %12s %10s\n' "figure" "floor" "vesk" "ratio"
names=("exec to mapped (ms)" "exec to painted (ms)" "peak RSS (kB)" "idle wake-ups (switches)" "idle CPU (ticks)" "exit after close (ms)" "exit code")
for col in 1 2 3 4 5 6 7; do
  f="$(median "$out/floor" $col)"
  v="$(median "$out/vesk" $col)"
  r="$(awk -v f="$f" -v v="$v" 'BEGIN{ if (f > 0) printf "%.2f", v / f; else print "-" }')"
  printf '%-30s %12s %12s %10s\n' "${names[$((col - 1))]}" "$f" "$v" "$r"
done
