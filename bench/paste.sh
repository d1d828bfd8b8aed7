#!/usr/bin/env bash
# Paste benchmark, run by hand: another program (xclip) owns the clipboard with one
# line of SIZE bytes, Ctrl+V pastes it into the E-number box (which keeps four
# characters), and the figures are the time from the key to the owner's end of the
# transfer, the time until the box's text can be copied back out, the program's
# CPU time for it and its peak RSS (VmHWM) before and after.
#   bench/paste.sh [BUILD_DIR] [SIZE_MB...]     (defaults: build 4 50)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
sizes=("$@")
[ $# -gt 0 ] || sizes=(4 50)
vesk="${VESK_BIN:-$build/vesk}"
[ -x "$vesk" ] || { echo "paste: $vesk is missing; build first" >&2; exit 1; }

source scripts/lib/xvfb.sh
xvfb_server DISPLAY || exit 1
export DISPLAY
xpid=$XVFB_SERVER_PID
out="$(mktemp -d)"
pids=("$xpid")
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$out"' EXIT

now_ms() { echo $(($(date +%s%N) / 1000000)); }
hwm_kb() { awk '/^VmHWM/{print $2}' "/proc/$1/status"; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
wait_until() {  # wait_until SECONDS command...: every 5 ms
  local end=$(($(now_ms) + $1 * 1000)); shift
  until "$@"; do [ "$(now_ms)" -lt "$end" ] || return 1; sleep 0.005; done
}
clip_is() { [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

printf '%-8s %14s %14s %10s %14s %14s\n' "size" "transfer (ms)" "answer (ms)" "CPU (ms)" "HWM before" "HWM after (kB)"
for mb in "${sizes[@]}"; do
  # 3/4 MiB of random bytes make exactly 1 MiB of base64; no cut at the end, whose
  # early close would end base64 with SIGPIPE and the script with it.
  head -c $((mb * 1024 * 1024 * 3 / 4)) /dev/urandom | base64 -w0 >"$out/data"
  "$vesk" >"$out/stdout" 2>"$out/stderr" &
  vpid=$!
  pids+=("$vpid")
  wait_until 10 bash -c "xdotool search --pid $vpid >/dev/null 2>&1" || { echo "paste: no window" >&2; exit 1; }
  sleep 0.5
  xclip -i -selection clipboard -loops 1 -verbose <"$out/data" >"$out/xclip.log" 2>&1 &
  cpid=$!
  pids+=("$cpid")
  wait_until 10 grep -q "Waiting for" "$out/xclip.log"
  h0="$(hwm_kb "$vpid")"; c0="$(ticks "$vpid")"
  t0="$(now_ms)"
  xdotool key ctrl+v
  wait_until 120 bash -c "! kill -0 $cpid 2>/dev/null" || echo "paste: the owner did not finish" >&2
  t1="$(now_ms)"
  xdotool key ctrl+a ctrl+c
  wait_until 30 clip_is "$(head -c 4 "$out/data")" || echo "paste: the box does not hold the pasted text" >&2
  t2="$(now_ms)"
  h1="$(hwm_kb "$vpid")"; c1="$(ticks "$vpid")"
  printf '%-8s %14s %14s %10s %14s %14s\n' "${mb} MB" $((t1 - t0)) $((t2 - t0)) $(((c1 - c0) * 10)) "$h0" "$h1"
  kill "$vpid"; wait "$vpid" 2>/dev/null || true
done
