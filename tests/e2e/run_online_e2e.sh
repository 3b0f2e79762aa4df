#!/usr/bin/env bash
# Online in the real game: two processes on one machine on the loopback
# address, one hosting from the command line, one joining through the menu.
# Each window shows its own player across the whole width, the match plays
# on, and both reach the results screen when the (shortest) time limit runs
# out.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
# Room for the two windows side by side: keys and shots go to the one asked.
E2E_SCREEN=1400x500x24 e2e_setup "$1"
host_game="$game"
join_game="$work/game2"
join_pid=""
trap '[ -n "$join_pid" ] && kill "$join_pid" 2>/dev/null; e2e_cleanup' EXIT

# The host's settings: the shortest deathmatch (two minutes of game time).
start_game
tap Escape
wait_exit
saved_options | awk 'NR == 22 { $0 = 2 } { print }' >"$work/options.txt"
mv "$work/options.txt" "$host_game/options.txt"
# Both games run five times faster than real time, so the two minutes pass
# in under half a minute.
echo "1 4" >"$host_game/game_speed.txt"
cp -r "$host_game" "$join_game" || fail "cannot copy the game directory"
rm -f "$join_game/options.txt"

# True when palette entry $4 is at ($2, $3) of screenshot $1.
pixel_is() {
  local pal r g b
  pal=($(cat "$host_game/jpal.txt"))
  read -r r g b <<<"$(convert "$work/$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:)"
  near "$r" $((pal[$4 * 3] * 255 / 63)) && near "$g" $((pal[$4 * 3 + 1] * 255 / 63)) &&
    near "$b" $((pal[$4 * 3 + 2] * 255 / 63))
}

# One side's window focused and under the pointer: keys go there.
side() {
  if [ "$1" = host ]; then win="$host_win"; else win="$join_win"; fi
  xdotool windowfocus --sync "$win" 2>/dev/null
  xdotool mousemove --window "$win" 20 20
  sleep 0.3
}

# Host from the command line, on a port of its own.
port=25463
start_game --host $port
host_pid="$game_pid"; host_win="$win"
xdotool windowmove --sync "$host_win" 0 0
still_running 0.5 "the host should wait for the other player"

# Join through the menu: Online (the fifth item), Join, type the address
# and port, Enter.
(cd "$work" && exec "$join_game/grolms") >"$work/join.log" 2>&1 &
join_pid=$!
join_win=""
for _ in $(seq 100); do
  join_win="$(xdotool search --all --pid "$join_pid" --name '^Grolms$' 2>/dev/null | head -n1)"
  [ -n "$join_win" ] && break
  sleep 0.1
done
[ -n "$join_win" ] || fail "no window for the joining game"
sleep 1   # mapped, and its menu running
xdotool windowmove --sync "$join_win" 700 0
side join
tap Down; tap Down; tap Down; tap Down; tap space
tap Down
for k in 1 2 7 period 0 period 0 period 1 colon 2 5 4 6 3; do tap "$k"; done
tap Return
sleep 3   # the handshake, the level and its fade-in

# Each side shows its own player (body colour 32 for the host, 196 for the
# joiner) across the whole width, twice, seconds apart: the match plays on.
for look in 1 2; do
  for s in join host; do
    side $s
    kill -0 "$join_pid" 2>/dev/null || { cat "$work/join.log"; fail "the joining game ended"; }
    kill -0 "$host_pid" 2>/dev/null || fail "the hosting game ended"
    shot "$s-match$look.png"
    has_divider "$s-match$look.png" && fail "the $s shows a split screen"
    if [ $s = host ]; then body=32; else body=196; fi
    "$shotcheck" "$work/$s-match$look.png" "$host_game/jpal.txt" 12 0 0 640 400 need=$body ||
      fail "the $s's window shows no landscape or not its own player (look $look)"
  done
  [ $look = 1 ] && sleep 5
done

# The rest of the two minutes, then both see the results.
side host
for _ in $(seq 90); do
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root -crop "640x400+$X+$Y" +repage "$work/host-end.png" 2>/dev/null &&
    pixel_is host-end.png 320 200 47 && break
done
sleep 1
for s in host join; do
  side $s
  shot "$s-results.png" 2
  pixel_is "$s-results.png" 320 200 47 || fail "the $s is not on the results screen"
done
echo "ok: hosted, joined, played and saw the results"
