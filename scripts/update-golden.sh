#!/usr/bin/env bash
# Regenerates the kept pictures of the windows (tests/golden/*.png) with the
# gallery. Run it only after looking at the new pictures: the golden test then
# takes them as the truth. Usage: scripts/update-golden.sh [BUILD_DIR] [FILE...]
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
shift || true
cmake --build "$dir" -j "$(nproc)" --target vesk-gallery >/dev/null
mkdir -p tests/golden
"$dir/vesk-gallery" tests/golden "$@"
