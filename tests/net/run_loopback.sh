#!/usr/bin/env bash
# Two headless peers on the loopback address: one case per call.
#   match    - a minute of bots on a poor line: both end in the same state,
#              the state an offline replay of the recorded actions gives
#   refused  - a peer with other data files is refused, with the reason
#   gone     - a peer that vanishes ends the other's match within 5 s
#   desync   - two games that differ stop, say so and keep their replays
# Usage: run_loopback.sh GAME_DIR CASE PORT
set -uo pipefail
src="$1"; case_name="$2"; port="$3"
work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.out "$work"/*.err; do [ -f "$f" ] && { echo "== $f"; cat "$f"; }; done; exit 1; }

# Private copies: the runner writes settings and replays beside itself.
cp -r "$src" "$work/a" && cp -r "$src" "$work/b" || fail "cannot copy the game directory"
host="$work/a/grolms_headless"; join="$work/b/grolms_headless"
line=(--net-delay 60 --net-jitter 20 --net-loss 5)

case "$case_name" in
match)
  frames=3000   # a minute of game time
  "$host" --host "$port" --p1 bot --frames $frames --record "$work/host.rep" "${line[@]}" >"$work/host.out" 2>"$work/host.err" &
  pids+=($!)
  sleep 0.5
  "$join" --join "127.0.0.1:$port" --p2 bot --frames $frames --record "$work/join.rep" "${line[@]}" >"$work/join.out" 2>"$work/join.err" || fail "the joiner failed"
  wait "${pids[0]}" || fail "the host failed"
  grep -q "^frames $frames$" "$work/host.out" || fail "the host did not play $frames frames"
  hs="$(grep '^state ' "$work/host.out")"; js="$(grep '^state ' "$work/join.out")"
  [ -n "$hs" ] && [ "$hs" = "$js" ] || fail "the peers ended in different states: $hs / $js"
  [ "$(grep '^kills ' "$work/host.out")" = "$(grep '^kills ' "$work/join.out")" ] || fail "the peers count different kills"
  for side in host join; do
    "$host" --replay "$work/$side.rep" >"$work/$side-replay.out" 2>"$work/$side-replay.err" || fail "the $side's replay does not play"
    [ "$(grep '^state ' "$work/$side-replay.out")" = "$hs" ] || fail "the $side's replay ends elsewhere"
  done
  grep -q '^rollbacks [1-9]' "$work/host.out" || fail "a poor line without a rollback"
  echo "host: $(grep -E '^(rollbacks|max_rollback)' "$work/host.out" | tr '\n' ' ')"
  echo "join: $(grep -E '^(rollbacks|max_rollback)' "$work/join.out" | tr '\n' ' ')"
  ;;
refused)
  # Another level file: the data differ.
  lev="$(ls "$work/b" | grep -E '^l[0-9]+\.txt$' | head -1)"
  [ -n "$lev" ] || fail "no level file to change"
  echo "0" >>"$work/b/$lev"
  "$host" --host "$port" --frames 100 >"$work/host.out" 2>"$work/host.err" &
  pids+=($!)
  sleep 0.5
  "$join" --join "127.0.0.1:$port" --frames 100 >"$work/join.out" 2>"$work/join.err" && fail "the joiner was let in"
  wait "${pids[0]}" && fail "the host played on"
  grep -q "different data files" "$work/join.err" || fail "the joiner was not told why"
  grep -q "different data files" "$work/host.err" || fail "the host was not told why"
  ;;
gone)
  "$host" --host "$port" --frames 100000 >"$work/host.out" 2>"$work/host.err" &
  pids+=($!)
  sleep 0.5
  "$join" --join "127.0.0.1:$port" --frames 100000 >"$work/join.out" 2>"$work/join.err" &
  pids+=($!)
  sleep 3
  kill -9 "${pids[1]}"
  gone_at=$SECONDS
  while kill -0 "${pids[0]}" 2>/dev/null && [ $((SECONDS - gone_at)) -lt 12 ]; do sleep 0.2; done
  kill -0 "${pids[0]}" 2>/dev/null && fail "the host still plays $((SECONDS - gone_at)) s after its peer vanished"
  [ $((SECONDS - gone_at)) -le 7 ] || fail "the host took $((SECONDS - gone_at)) s to notice"
  grep -q "nothing heard for 5 seconds" "$work/host.err" || fail "the host was not told why"
  ;;
desync)
  # The joiner's game drifts off at frame 60: both stop at the next hash
  # they compare, say so, and keep their replays.
  "$host" --host "$port" --frames 100000 >"$work/host.out" 2>"$work/host.err" &
  pids+=($!)
  sleep 0.5
  "$join" --join "127.0.0.1:$port" --frames 100000 --net-upset 60 >"$work/join.out" 2>"$work/join.err" &
  pids+=($!)
  for p in "${pids[@]}"; do
    for _ in $(seq 100); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$p" 2>/dev/null && fail "a side still plays 10 s after the two games differ"
  done
  for side in host join; do
    grep -q "The two games differ" "$work/$side.err" || fail "the $side was not told the games differ"
    kept="$(sed -n 's/.*The replay is kept in \(.*\)\.$/\1/p' "$work/$side.err")"
    [ -n "$kept" ] && [ -f "$kept" ] || fail "the $side kept no replay"
  done
  ;;
*) fail "unknown case $case_name" ;;
esac
echo "ok: $case_name"
