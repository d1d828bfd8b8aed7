#!/usr/bin/env bash
# Builds and starts the program on the user's display. With no display it runs the
# program on a virtual one, saves a screenshot, closes the program with Alt+F4 as a
# user would, and prints the screenshot's file name and the exit code.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build

if [ -n "${DISPLAY:-}" ]; then
  exec build/vesk
fi

source scripts/lib/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
build/vesk &
pid=$!
for _ in $(seq 100); do
  xdotool search --pid "$pid" >/dev/null 2>&1 && break
  sleep 0.05
done
sleep 0.3
shot="$PWD/build/screenshot.png"
import -window root "$shot"
xdotool key alt+F4
code=0
wait "$pid" || code=$?
echo "screenshot: $shot"
echo "exit code: $code"
