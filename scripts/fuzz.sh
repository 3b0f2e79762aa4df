#!/usr/bin/env bash
# Runs each fuzz target (tests/fuzz/) for SECONDS over its committed seeds
# and the matching baked data files, and reports executions and findings.
# Findings (crash-*, leak-*, timeout-*, oom-*) are kept in
# build-asan/fuzz-findings/, what the runs learn in build-asan/fuzz-corpus/
# (so each run goes on from the last); every run is added to
# build-asan/fuzz-history.txt, whose totals per target are printed at the end.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default 60 s, every target)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
built="$("$root/scripts/sanitize.sh" build 2>&1)" || { echo "$built"; exit 1; }
seconds="${1:-60}"
shift || true
findings="$build/fuzz-findings"
history="$build/fuzz-history.txt"
mkdir -p "$findings"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

failed=0
while read -r target baked; do
  [ -n "$target" ] || continue
  if [ $# -gt 0 ] && [[ " $* " != *" $target "* ]]; then continue; fi
  # Committed seeds, where a target has them (a target whose seeds are made
  # at build time has no folder, and git keeps no empty one).
  corpus="$root/tests/fuzz/corpus/${target#fuzz_}"
  [ -d "$corpus" ] || corpus="$work/$target.none"
  mkdir -p "$build/fuzz-corpus/$target" "$work/$target.baked" "$corpus"
  # The baked files of the kind the target reads are seeds too.
  if [ -n "$baked" ]; then
    find "$build/game" -maxdepth 1 -name "$baked" -size -1M -exec cp {} "$work/$target.baked/" \;
  fi
  before=$(ls "$findings" | grep -c "^$target-" || true)
  nice -n 10 "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=25 \
    -rss_limit_mb=3072 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
    "$build/fuzz-corpus/$target" "$corpus" "$work/$target.baked" >"$work/$target.log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log" | tail -1)
  after=$(ls "$findings" | grep -c "^$target-" || true)
  found=$((after - before))
  [ $rc -ne 0 ] && [ $found -eq 0 ] && found=1
  printf '%-16s %10s executions in %s s, %d findings\n' "$target" "${runs:-0}" "$seconds" "$found"
  echo "$(date -u +%FT%TZ) $target ${runs:-0} $seconds $found" >>"$history"
  if [ $found -ne 0 ]; then
    failed=1
    grep -m1 -A25 'ERROR\|runtime error\|deadly signal\|timeout' "$work/$target.log" || tail -30 "$work/$target.log"
  fi
done <"$build/fuzz_targets.txt"

echo "== totals over every run in $history"
awk '{ runs[$2] += $3; secs[$2] += $4; found[$2] += $5 }
     END { for (t in runs) printf "%-16s %12d executions in %6d s, %d findings\n", t, runs[t], secs[t], found[t] }' \
  "$history" | sort
exit $failed
