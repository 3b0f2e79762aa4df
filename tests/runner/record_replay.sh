#!/usr/bin/env bash
# The headless runner's flags: a recorded run played back ends in the same
# result lines, --frames shortens a replay, and a cut or foreign replay file
# is refused with a reason.
set -uo pipefail
run="$1/grolms_headless"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A keyboard player (walking, aiming and firing grenades) against a hard
# computer player; then a campaign run on held keys.
"$run" --frames 3000 --seed 9 --set 15=3 --hold 4:0:900 --hold 1:900:2000 --hold 6:10:2900 \
  --hold 23:300:320 --p1 keys --p2 bot:hard --record "$tmp/duel.grr" >"$tmp/duel.txt" ||
  fail "recording the duel"
"$run" --frames 2500 --seed 4 --set 200=1 --hold 4:0:2500 --hold 6:0:2500 --hold 20:100:110 \
  --record "$tmp/campaign.grr" >"$tmp/campaign.txt" || fail "recording the campaign"
for m in duel campaign; do
  # The replay's own seed and settings win over the flags.
  "$run" --replay "$tmp/$m.grr" --seed 77 --set 12=1 --p2 keys >"$tmp/$m.again" ||
    fail "replaying the $m"
  diff "$tmp/$m.txt" "$tmp/$m.again" || fail "the $m played back differently"
done
grep -q '^frames 3000$' "$tmp/duel.txt" || fail "the duel did not run 3000 frames"
"$run" --replay "$tmp/duel.grr" --frames 100 | grep -q '^frames 100$' || fail "--frames does not shorten a replay"

head -c 600 "$tmp/duel.grr" >"$tmp/cut.grr"
printf 'not a replay at all' >"$tmp/text.grr"
for f in cut text; do
  "$run" --replay "$tmp/$f.grr" >"$tmp/out" 2>"$tmp/err" && fail "the $f file was played"
  grep -q "cannot play .*$f.grr: " "$tmp/err" || fail "no reason given for the $f file: $(cat "$tmp/err")"
  [ -s "$tmp/out" ] && fail "the $f file printed results"
done
"$run" --p1 robot >/dev/null 2>&1 && fail "an unknown source was taken"
echo "runner: record and replay agree, --frames shortens, bad files refused"
