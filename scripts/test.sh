#!/usr/bin/env bash
# The whole suite: sets up and builds, runs every test through ctest with a private
# Xvfb for the end-to-end tests, then builds the Debian package and checks it, then
# the fast tests again under the address and undefined-behaviour sanitizers, then
# each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VESK_JOBS:-$(nproc)}"

scripts/setup.sh build
source scripts/xvfb.sh
start_xvfb
trap stop_xvfb EXIT
(cd build && ctest --output-on-failure -j "$jobs")
stop_xvfb
unset DISPLAY  # it named the server just stopped; later stages start their own

echo "== Debian package: built, checked by lintian, unpacked and started"
deb="$(scripts/package.sh)"
bash tests/install/deb_package.sh "$deb"

echo "== sanitizer build (address, undefined): fast tests"
layer_tests=""
for d in tests/*/; do
  layer="$(basename "$d")"
  ls "$d"*.cpp >/dev/null 2>&1 && layer_tests+="vesk_${layer}_tests "
done
VESK_TARGETS="$layer_tests" scripts/setup.sh build-asan -DVESK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" -L fast)

if [ -d fuzz ]; then
  echo "== fuzz targets, ${VESK_FUZZ_SECONDS:-20} s each"
  fuzzers="$(for f in fuzz/fuzz_*.cpp; do basename "$f" .cpp; done | tr '\n' ' ')"
  CC=clang CXX=clang++ VESK_TARGETS="$fuzzers" scripts/setup.sh build-fuzz -DVESK_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
  for f in build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name="$(basename "$f")"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/${name#fuzz_}"
    [ -d "$seeds" ] || seeds=""
    "$f" -max_total_time="${VESK_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -print_final_stats=0 \
      "$corpus" $seeds 2>&1 | tail -n 2
  done
fi
echo "all tests passed"
