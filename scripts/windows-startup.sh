#!/usr/bin/env bash
# Start-up benchmark of the Windows build under Wine, run by hand after
# scripts/windows.sh: vesk.exe against a minimal Win32 program that paints a window
# of the same size from a pixel buffer (bench/win32_floor.c), N interleaved runs on a
# private Xvfb with a warm wineserver. Uses the Linux build's start-up watcher.
#   scripts/windows-startup.sh [N]     (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-11}"
watch="build/bench/vesk-startup-watch"
vesk="build-win64/vesk.exe"
floor="build-win64/vesk-floor-win32.exe"
for f in "$watch" "$vesk" "$floor"; do
  [ -e "$f" ] || { echo "windows-startup: $f is missing (scripts/setup.sh build; scripts/windows.sh)" >&2; exit 1; }
done
source scripts/lib/windows-wine.sh
source scripts/lib/xvfb.sh
start_xvfb
start_wine "$PWD/build-win64/wine"
out="$(mktemp -d)"
trap 'stop_wine; stop_xvfb; rm -rf "$out"' EXIT

"$watch" 0 100 200 wine "$floor" >/dev/null
"$watch" 0 100 200 wine "$vesk" >/dev/null
for i in $(seq "$runs"); do
  "$watch" 0 100 200 wine "$floor" >>"$out/floor"
  "$watch" 0 100 200 wine "$vesk" >>"$out/vesk"
  echo "run $i/$runs: floor $(tail -n 1 "$out/floor") | vesk $(tail -n 1 "$out/vesk")" >&2
done
median() {
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
echo
echo "median of $runs runs under Wine, warm wineserver, Xvfb 1024x768x24, no window manager"
printf '%-30s %12s %12s %10s\n' "figure" "floor" "vesk" "ratio"
for col in 1 2 6; do
  f="$(median "$out/floor" $col)"
  v="$(median "$out/vesk" $col)"
  r="$(awk -v f="$f" -v v="$v" 'BEGIN{ if (f > 0) printf "%.2f", v / f; else print "-" }')"
  name=("" "exec to mapped (ms)" "exec to painted (ms)" "" "" "" "exit after close (ms)")
  printf '%-30s %12s %12s %10s\n' "${name[$col]}" "$f" "$v" "$r"
done
