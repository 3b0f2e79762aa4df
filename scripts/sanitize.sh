#!/usr/bin/env bash
# The sanitizer run of ./test: builds the game library, the unit tests, the
# headless runner and the fuzz targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/, then runs the unit tests, each
# fuzz target over its corpus and a short soak. Any finding fails it.
#   scripts/sanitize.sh          build and run all of it
#   scripts/sanitize.sh build    only build (fuzz.sh and soak.sh use this)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Sanitize \
    -DGROLMS_SANITIZE=ON >/dev/null
fi
mapfile -t targets < <(awk 'NF { print $1 }' "$build/fuzz_targets.txt")
cmake --build "$build" -j"$(nproc)" --target grolms_tests grolms_headless bake "${targets[@]}"
[ "${1:-}" = build ] && exit 0

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== unit tests under ASan/UBSan"
"$build/tests/grolms_tests" --gtest_brief=1
echo "== fuzz targets, ${FUZZ_SECONDS:-20} s each"
"$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-20}"
echo "== soak"
"$root/scripts/soak.sh" "${SOAK_FRAMES:-20000}"
