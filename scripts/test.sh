#!/usr/bin/env bash
# The whole suite: sets up and builds, runs every test through ctest (each end-to-end
# test in parallel on an Xvfb of its own), then builds the Debian package and checks it,
# then the fast tests again under the address and undefined-behaviour sanitizers, then
# the end-to-end tests against that build, then each fuzz target for a bounded time,
# then the Windows build with its fast and end-to-end tests under Wine
# (scripts/windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${VESK_JOBS:-$(nproc)}"

scripts/setup.sh build
# Every stage starts the X servers it needs; none uses the caller's display.
unset DISPLAY
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Debian package: built, checked by lintian, unpacked and started"
deb="$(scripts/package.sh)"
bash tests/install/deb_package.sh "$deb"

echo "== sanitizer build (address, undefined): fast tests, then the end-to-end scripts"
layer_tests=""
for d in tests/*/; do
  layer="$(basename "$d")"
  # tests/wine/ holds the Windows build's own clients, not a layer's tests.
  [ "$layer" = wine ] && continue
  ls "$d"*.cpp >/dev/null 2>&1 && layer_tests+="vesk_${layer}_tests "
done
# The program, its faulty twin and the helper clients of the end-to-end scripts as well.
e2e_tools=""
for f in tests/e2e/tools/*.c; do
  [ -e "$f" ] && e2e_tools+="e2e_tool_$(basename "$f" .c) "
done
VESK_TARGETS="$layer_tests vesk vesk-e2e-faulty $e2e_tools" scripts/setup.sh build-asan -DVESK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" -L fast)
# A sanitizer report goes to stderr and makes the exit code non-zero, both of which
# the scripts check.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure -j "$jobs" -L e2e)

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
echo "== Windows build: fast tests and end-to-end under Wine"
scripts/windows.sh

echo "all tests passed"
