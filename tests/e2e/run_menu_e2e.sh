#!/usr/bin/env bash
# The menu in the real game: start a two-player deathmatch with the keys,
# end it with Escape, come back to the menu, quit, and find the settings
# saved; then change an option, quit, start again and find it kept.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"

# Path 1: Down to "two players", Space, Down to "start", Space.
start_game
shot menu1.png 8
# The menu's words sit on a dark panel: the strip left of the items is
# darker inside the panel than just outside it.
brightness() { convert "$work/$1" -crop "$2" +repage -colorspace Gray -format '%[fx:int(1000*mean)]' info:; }
inside="$(brightness menu1.png 10x150+214+100)"
outside="$(brightness menu1.png 10x150+190+100)"
[ "$inside" -lt $((outside * 7 / 10)) ] || fail "no dark panel behind the menu ($inside inside, $outside outside)"
tap Down; tap space; tap Down; tap space
sleep 3   # past the level's fade-in
shot match.png
has_divider match.png || fail "no split-screen match after starting a two-player game"
# Each view shows textured landscape and its player (body colour 32).
"$shotcheck" "$work/match.png" "$game/jpal.txt" 12 0 0 316 400 need=32 ||
  fail "the left view shows no landscape or no player"
"$shotcheck" "$work/match.png" "$game/jpal.txt" 12 324 0 316 400 need=196 ||
  fail "the right view shows no landscape or no player in his own colour"
escape_to_menu menu2.png "the match"
tap Escape
wait_exit
[ -f "$game/options.txt" ] || fail "no options.txt after quitting"
n="$(saved_options | wc -l)"
[ "$n" -eq 200 ] || fail "options.txt holds $n values, not 200"
blood="$(saved_options | sed -n 8p)"
[ "$blood" -eq 3 ] || fail "blood saved as $blood, not the default 3"

# Path 2: Down twice to "options", Space, Up twice to "blood", Right.
start_game
tap Down; tap Down; tap space; tap Up; tap Up; tap Right
shot options.png 8
tap Escape
wait_exit
blood="$(saved_options | sed -n 8p)"
[ "$blood" -eq 4 ] || fail "blood saved as $blood after one Right, not 4"
# A new start reads it; quitting at once writes back what was read.
start_game
tap Escape
wait_exit
blood="$(saved_options | sed -n 8p)"
[ "$blood" -eq 4 ] || fail "blood came back as $blood after a restart, not 4"
# Path 3: "one player" starts the campaign: one full-width view with the
# player in it and no divider; Escape back to the menu, Escape to quit.
start_game
tap space
sleep 3
shot stage.png
has_divider stage.png && fail "a one-player stage shows the split-screen divider"
"$shotcheck" "$work/stage.png" "$game/jpal.txt" 12 0 0 640 400 need=32 ||
  fail "the campaign view shows no landscape or no player"
tap Escape
still_running 1.5 "Escape in the stage should end only the stage"
tap Escape
wait_exit
# Path 4: player 2's keys, Right Shift for fire: the main screen's "two
# players", Space (setup, on "game mode"), Space (game mode), Down five times
# to "player 2 keys", Space; then the seven keys. Right Shift is saved as
# its own code, not Left Shift's.
start_game
tap Down; tap space; tap space
for _ in 1 2 3 4 5; do tap Down; done
tap space
tap Left; tap Right; tap Up; tap Down
shot keys.png 8
tap Shift_R; tap Return; tap period
tap Escape
wait_exit
fire2="$(saved_options | sed -n 40p)"
[ "$fire2" -eq 104 ] || fail "player 2's fire saved as $fire2 after Right Shift, not 104"
echo "menu e2e: deathmatch started and ended in both players' colours, menu panel, options saved and kept, campaign started, Right Shift bound"
