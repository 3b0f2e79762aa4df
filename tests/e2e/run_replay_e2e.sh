#!/usr/bin/env bash
# The computer opponent and replays in the real game: choose the computer
# for player 2 in the setup screen, start a match and see him move and
# fire, end it, watch it again from the menu (pause, four times speed,
# Escape back), and play the kept file directly with --replay.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"
rm -rf "$game/settings.txt" "$game/replays"   # a fresh player: human drivers, no replays

# Pixels that differ between two screenshots inside a rectangle.
differing() {
  compare -metric AE -extract "$3" "$work/$1" "$work/$2" null: 2>&1 | cut -d' ' -f1
}
# "MOVED FIRED" (1 or 0 each): whether player 2's recorded actions in the
# replay $1 ever walk or jump, and ever fire. The runs follow a 1046-byte header:
# two bytes of both players' actions (player 2 in bits 7..13), then the
# run's length as a base-128 varint; the last 8 bytes are the check sum.
p2_actions() {
  od -An -tu1 -v -j 1046 "$1" | tr -s ' ' '\n' | grep -v '^$' | awk '
    { b[NR] = $1 }
    END {
      n = NR - 8; i = 1; moved = 0; fired = 0
      while (i <= n) {
        p2 = int((b[i] + 256 * b[i + 1]) / 128) % 128; i += 2
        while (b[i] >= 128) i++
        i++
        if (p2 % 4 != 0 || int(p2 / 32) % 2 == 1) moved = 1
        if (int(p2 / 16) % 2 == 1) fired = 1
      }
      print moved, fired
    }'
}

start_game
tap Down; tap space            # two players: the setup screen, on "game mode"
tap Up; tap Right; tap Right   # player 2: Computer (normal)
# Level 10, where the two start within sight of each other.
tap Down; tap Down; tap Down; tap Down; tap Right; tap Right; tap Right; tap Right
shot setup.png 8
tap Up; tap Up; tap space      # start
sleep 3
shot match1.png
has_divider match1.png || fail "no two-player match after start"
# The computer may spend a moment choosing and aiming before he walks: give
# him a few looks, each 1.5 s apart.
for look in 1 2 3 4; do
  sleep 1.5
  shot match2.png
  moved="$(differing match1.png match2.png 316x400+324+0)"
  [ "$moved" -gt 500 ] && break
done
[ "$moved" -gt 500 ] || fail "the computer's view did not change ($moved pixels): he does not move"
sleep 10
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
still_running 1.5 "Escape in the match should end only the match"
grep -q '^p2_driver 2$' "$game/settings.txt" || fail "the choice of the computer was not saved"
last="$(ls "$game/replays/"replay-*.grr 2>/dev/null | tail -n1)"
[ -n "$last" ] || fail "the match left no replay"
read -r walked fired <<<"$(p2_actions "$last")"
[ "$walked" = 1 ] || fail "the computer's player never walked"
[ "$fired" = 1 ] || fail "the computer's player never fired"

# Main menu: Down three times to "replays", Space; Space on the last match.
tap Down; tap Down; tap Down; tap space
shot replays.png 8
tap space
sleep 3
shot watch1.png
has_divider watch1.png || fail "watching the last match shows no match"
tap space                      # pause
sleep 0.5
shot paused1.png
sleep 1
shot paused2.png
still="$(differing paused1.png paused2.png 640x400+0+0)"
[ "$still" -eq 0 ] || fail "the paused replay still changes ($still pixels)"
tap space                      # go on
tap f                          # four times speed
sleep 1
shot fast.png
has_divider fast.png || fail "the fast replay shows no match"
escape_to_menu menu.png "the replay"
tap Escape
wait_exit

# The kept file played directly; Escape ends the program.
start_game --replay "$last"
sleep 3
shot direct.png
has_divider direct.png || fail "--replay shows no match"
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait_exit
echo "replay e2e: computer player moved and fired, match kept, watched with pause and speed, --replay played"
