#!/usr/bin/env bash
# The real game's share of one core, in the menu and in a two-player match,
# each over SECONDS (default 20), with its window on a virtual X server and a
# null sound device. Usage: cpu_share.sh [SECONDS] [GAME_DIR]. Prints
# `menu_cpu P` and `match_cpu P` (percent of one core).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-20}"
export SHOTCHECK=true   # no screenshots are checked here
source "$root/tests/e2e/lib.sh"
e2e_setup "${2:-$root/build/game}"

# Processor time the game has used, in clock ticks (user + system).
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
share() {
  local t0 t1
  t0="$(ticks)"; sleep "$secs"; t1="$(ticks)"
  awk -v d="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v s="$secs" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

start_game
sleep 2
echo "menu_cpu $(share)"
tap Down; tap space; tap Down; tap space
sleep 3   # past the level's fade-in
echo "match_cpu $(share)"
