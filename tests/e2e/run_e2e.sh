#!/usr/bin/env bash
# Starts the real game in a virtual X server with a null sound device,
# photographs its window (the main menu), holds Escape and checks that the
# game ends cleanly.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"
start_game
sleep 2
shot shot.png 8
[ -n "${E2E_KEEP:-}" ] && cp "$work/shot.png" "$E2E_KEEP"
# Escape, held long enough for the menu to see it in a frame: it quits.
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
wait_exit
echo "e2e: window shown, frame checked, Escape ended the game cleanly"
