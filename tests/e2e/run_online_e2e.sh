#!/usr/bin/env bash
# Online in the real game: two processes on one machine, one hosting and one
# joining through the menu on the loopback address. Each window shows its
# own player across the whole width; both reach the results screen when the
# (shortest) time limit runs out.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
e2e_setup "$1"
host_game="$game"
join_game="$work/game2"
cp -r "$host_game" "$join_game" || fail "cannot copy the game directory"
join_pid=""
trap '[ -n "$join_pid" ] && kill "$join_pid" 2>/dev/null; e2e_cleanup' EXIT

# The host's settings: the shortest deathmatch, two minutes.
start_game
tap Escape
wait_exit 100
saved_options | awk 'NR == 22 { $0 = 2 } { print }' >"$work/options.txt"
mv "$work/options.txt" "$host_game/options.txt"

# True when palette entry $4 is at ($2, $3) of screenshot $1.
pixel_is() {
  local pal r g b
  pal=($(cat "$host_game/jpal.txt"))
  read -r r g b <<<"$(convert "$work/$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)] %[fx:int(255*p{$2,$3}.g+0.5)] %[fx:int(255*p{$2,$3}.b+0.5)]" info:)"
  near "$r" $((pal[$4 * 3] * 255 / 63)) && near "$g" $((pal[$4 * 3 + 1] * 255 / 63)) &&
    near "$b" $((pal[$4 * 3 + 2] * 255 / 63))
}

# The window of one side on top, its picture in $work/$2 (checked by shot).
show_side() {
  if [ "$1" = host ]; then win="$host_win"; else win="$join_win"; fi
  xdotool windowraise "$win" 2>/dev/null
  sleep 0.3
}

# Host: Online (the fourth item), then Host.
start_game
host_pid="$game_pid"; host_win="$win"
tap Down; tap Down; tap Down; tap Down; tap space; tap space
still_running 1 "the host should wait for the other player"

# Join: a second game, Online, Join, type the address, Enter.
(cd "$work" && exec "$join_game/grolms") >"$work/join.log" 2>&1 &
join_pid=$!
join_win=""
for _ in $(seq 100); do
  join_win="$(xdotool search --pid "$join_pid" --name '^Grolms$' 2>/dev/null | head -n1)"
  [ -n "$join_win" ] && break
  sleep 0.1
done
[ -n "$join_win" ] || fail "no window for the joining game"
xdotool windowfocus --sync "$join_win" 2>/dev/null
sleep 1
tap Down; tap Down; tap Down; tap Down; tap space
import -window root /tmp/e2e-j1.png
tap Down
import -window root /tmp/e2e-j2.png
for k in 1 2 7 period 0 period 0 period 1; do tap "$k"; done
tap Return
import -window root /tmp/e2e-j3.png
sleep 4   # the handshake, the level and its fade-in

for side in join host; do
  show_side $side
  import -window root "$work/root-$side.png"; cp "$work/root-$side.png" /tmp/e2e-root-$side.png
  shot "$side-match.png"
  has_divider "$side-match.png" && fail "the $side shows a split screen"
  # Its own player (body colour 32) with landscape, somewhere across the width.
  "$shotcheck" "$work/$side-match.png" "$host_game/jpal.txt" 12 0 0 640 400 need=32 ||
    fail "the $side's window shows no landscape or no player"
done
kill -0 "$join_pid" 2>/dev/null || { cat "$work/join.log"; fail "the joining game ended"; }
import -window root /tmp/e2e-after.png

# Two minutes of play, then both see the results.
show_side host
for _ in $(seq 150); do
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root -crop "640x400+$X+$Y" +repage "$work/host-end.png" 2>/dev/null &&
    pixel_is host-end.png 320 200 47 && break
done
sleep 2
for side in host join; do
  show_side $side
  shot "$side-results.png" 2
  pixel_is "$side-results.png" 320 200 47 || fail "the $side is not on the results screen"
done
kill "$join_pid" 2>/dev/null
echo "ok: hosted, joined, played and saw the results"
