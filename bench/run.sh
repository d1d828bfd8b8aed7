#!/usr/bin/env bash
# The whole benchmark in one command, run by hand: vesk against the bare-Xlib floor
# (bench/floor.c), ROUNDS interleaved rounds on a private Xvfb with no window manager.
# Prints the median of each figure for both programs and their ratio.
#   bench/run.sh [BUILD_DIR] [ROUNDS]     (defaults: build 5)
# A round: the start of each counted (bench/count_watch.c: page faults, resident set,
# system calls and round trips from exec to the first frame, the binary dropped from
# the page cache first, and the resident set 2 s later), the start of each timed
# (bench/startup_watch.c: exec to mapped and to painted, peak RSS), then each answering input (bench/input_watch.c: the first key of its life
# and a later one, each to its drawn pixels; vesk also opens its File menu and takes a
# 1 MB and a 4 MB one-line paste from xclip into its first data field, to the
# repainted field, with the peak RSS above the figure before the paste, and the RSS
# after the field was emptied again above it). A paste's floor is xclip itself
# reading the same clipboard (`xclip -o`, its start included).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${2:-5}"
vesk="${VESK_BIN:-$build/vesk}"
floor="$build/bench/vesk-floor"
watch="$build/bench/vesk-startup-watch"
input="$build/bench/vesk-input-watch"
count="$build/bench/vesk-count-watch"
for f in "$vesk" "$floor" "$watch" "$input" "$count"; do
  [ -x "$f" ] || { echo "bench: $f is missing; build first (cmake --build $build)" >&2; exit 1; }
done
command -v xclip >/dev/null || { echo "bench: xclip is missing" >&2; exit 1; }

out="$(mktemp -d)"
source scripts/lib/xvfb.sh
start_xvfb
trap 'kill "$VESK_XVFB_PID" 2>/dev/null; wait "$VESK_XVFB_PID" 2>/dev/null; rm -rf "$out"' EXIT

# One line of base64 text each, so that the whole of it is pasted.
for mb in 1 4; do
  # 3/4 MiB of random bytes make exactly 1 MiB of base64; no cut at the end, whose
  # early close would end base64 with SIGPIPE and the script with it.
  head -c $((mb * 1024 * 1024 * 3 / 4)) /dev/urandom | base64 -w0 >"$out/paste$mb"
done

# Where vesk's boxes and menu are on the screen (the window at 0,0, its 20-pixel menu
# bar): Edit1, the File menu's title and the drop-down below it, MaskEdit1.
key_area=24,134,33,21
menu_area=0,0,120,120
paste_area=16,228,257,21

now_ns() { date +%s%N; }
# ms for xclip to read the clipboard while another xclip owns it with FILE.
reader_ms() {
  # Two requests: the look that finds the owner ready, then the timed read.
  xclip -i -selection clipboard -loops 2 "$1" >/dev/null 2>&1 &
  local owner=$! t0 t1
  for _ in $(seq 500); do [ -n "$(xclip -o -selection clipboard -t TARGETS 2>/dev/null)" ] && break; sleep 0.01; done
  t0=$(now_ns)
  timeout 10 xclip -o -selection clipboard >/dev/null
  t1=$(now_ns)
  wait "$owner" 2>/dev/null || true
  awk -v d=$((t1 - t0)) 'BEGIN{printf "%.2f", d / 1e6}'
}

# One warm-up run each, so that neither pays for a cold page cache.
"$watch" 0 100 200 "$floor" >/dev/null
"$watch" 0 100 200 "$vesk" >/dev/null
for i in $(seq "$rounds"); do
  "$watch" 0 100 200 "$floor" >>"$out/floor.start"
  "$watch" 0 100 200 "$vesk" >>"$out/vesk.start"
  "$count" 2 "$floor" >>"$out/floor.count"
  "$count" 2 "$vesk" >>"$out/vesk.count"
  "$input" "$key_area" - - -- "$floor" >>"$out/floor.input"
  "$input" "$key_area" "$menu_area" "$paste_area" "$out/paste1" "$out/paste4" -- "$vesk" >>"$out/vesk.input"
  echo "$(reader_ms "$out/paste1") $(reader_ms "$out/paste4")" >>"$out/floor.paste"
  echo "round $i/$rounds: floor $(tail -n 1 "$out/floor.start") $(tail -n 1 "$out/floor.input")" \
    "| vesk $(tail -n 1 "$out/vesk.start") $(tail -n 1 "$out/vesk.input")" >&2
done

median() {  # median of column $2 of file $1
  awk -v c="$2" '{print $c}' "$1" | sort -g | awk '{v[NR]=$1} END{print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'
}
# row NAME FLOOR_FILE FLOOR_COLUMN VESK_FILE VESK_COLUMN (a floor file "-": none)
row() {
  local f="-" v r="-"
  [ "$2" = "-" ] || f="$(median "$out/$2" "$3")"
  v="$(median "$out/$4" "$5")"
  [ "$f" = "-" ] || r="$(awk -v f="$f" -v v="$v" 'BEGIN{ if (f > 0) printf "%.2f", v / f; else print "-" }')"
  printf '%-40s %12s %12s %8s\n' "$1" "$f" "$v" "$r"
}
echo
echo "median of $rounds rounds, Xvfb 1024x768x24, no window manager"
printf '%-40s %12s %12s %8s\n' "figure" "floor" "vesk" "ratio"
row "faults to the first frame" floor.count 1 vesk.count 1
row "RSS at the first frame (kB)" floor.count 2 vesk.count 2
row "syscalls to the first frame" floor.count 3 vesk.count 3
row "round trips to the first frame" floor.count 4 vesk.count 4
row "RSS idle, 2 s after it (kB)" floor.count 5 vesk.count 5
row "exec to mapped (ms)" floor.start 1 vesk.start 1
row "exec to painted (ms)" floor.start 2 vesk.start 2
row "peak RSS (kB)" floor.start 3 vesk.start 3
row "first key to drawn (ms)" floor.input 1 vesk.input 1
row "later key to drawn (ms)" floor.input 2 vesk.input 2
row "menu press to drawn (ms)" - 0 vesk.input 3
row "1 MB paste to drawn (ms)" floor.paste 1 vesk.input 5
row "1 MB paste: peak RSS above before (kB)" - 0 vesk.input 6
row "1 MB paste: emptied, above before (kB)" - 0 vesk.input 7
row "4 MB paste to drawn (ms)" floor.paste 2 vesk.input 8
row "4 MB paste: peak RSS above before (kB)" - 0 vesk.input 9
row "4 MB paste: emptied, above before (kB)" - 0 vesk.input 10
