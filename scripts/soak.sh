#!/usr/bin/env bash
# Plays the sanitizer build of the headless runner with random held keys for
# both players: every level in every two-player mode, and the campaign in
# both stages and through game over, each run with its own seed, until
# FRAMES frames have been played. Reports frames, runs and findings; a
# finding's command line (with its seed) is printed to repeat it.
#   scripts/soak.sh [FRAMES] [FIRST_SEED]       (default 100000 frames, seed 1)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
built="$("$root/scripts/sanitize.sh" build 2>&1)" || { echo "$built"; exit 1; }
total="${1:-100000}"
seed="${2:-1}"
export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Settings entries (--set INDEX=VALUE): level, mode, time and kill limits,
# health of player 1, players, campaign stage, lives.
LEVEL=12 MODE=36 TIME=21 KILLS=20 HEALTH1=16 PLAYERS=200 STAGE=201 LIVES=202
runs=()
for level in 1 2 3 4 5 6 7 8 9 10; do
  for mode in 1 2 3; do
    runs+=("--set $PLAYERS=2 --set $LEVEL=$level --set $MODE=$mode --set $TIME=240 --set $KILLS=50")
  done
done
runs+=("--set $PLAYERS=1 --set $STAGE=0")                                   # first stage
runs+=("--set $PLAYERS=1 --set $STAGE=1")                                   # second stage
runs+=("--set $PLAYERS=1 --set $STAGE=1 --set $LIVES=0 --set $HEALTH1=10")  # to game over

# Both players' default keys: left, right, up, down, fire, jump, change.
keys="1 82 4 83 23 84 19 85 6 104 20 67 8 73"

# Random holds of every key over n frames from seed s.
holds() {
  awk -v n="$1" -v s="$2" -v keys="$keys" 'BEGIN {
    srand(s); split(keys, k, " ")
    for (i = 1; i <= 14; i++)
      for (t = int(rand() * 60); t < n; t = e + int(rand() * 120)) {
        e = t + 1 + int(rand() * 90)
        printf "--hold %d:%d:%d ", k[i], t, e
      }
  }'
}

# Every kind of run at least once, each as long as the total allows (at most 20000).
run_frames=$((total / ${#runs[@]}))
[ "$run_frames" -lt 300 ] && run_frames=300
[ "$run_frames" -gt 20000 ] && run_frames=20000

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
frames=0 count=0 findings=0 i=0
while [ "$frames" -lt "$total" ]; do
  n=$((total - frames < run_frames ? total - frames : run_frames))
  settings="${runs[$((i % ${#runs[@]}))]}"
  args="--frames $n --seed $seed $settings $(holds "$n" "$seed")"
  # shellcheck disable=SC2086
  out=$(nice -n 10 "$build/game/grolms_headless" $args 2>"$log")
  rc=$?
  played=$(sed -n 's/^frames //p' <<<"$out")
  if [ $rc -ne 0 ] || [ -z "$played" ] || grep -q 'runtime error\|ERROR: AddressSanitizer' "$log"; then
    findings=$((findings + 1))
    echo "FINDING (exit $rc): grolms_headless --frames $n --seed $seed $settings <holds of seed $seed>"
    grep -m1 -A20 'runtime error\|ERROR:' "$log" || tail -20 "$log"
  fi
  frames=$((frames + ${played:-$n}))
  count=$((count + 1))
  seed=$((seed + 1))
  i=$((i + 1))
done
echo "soak: $frames frames in $count runs, $findings findings"
[ "$findings" -eq 0 ]
