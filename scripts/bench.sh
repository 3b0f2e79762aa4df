#!/usr/bin/env bash
# Builds and runs the frame benchmarks (Google Benchmark, headless).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" test
"$root/scripts/build.sh"
exec "$root/build/bench/grolms_bench" "$@"
