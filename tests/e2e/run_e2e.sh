#!/usr/bin/env bash
# Starts the real game in a virtual X server with a null sound device,
# photographs its window, holds Escape and checks that it ends cleanly.
set -uo pipefail
game_dir="$1"
shotcheck="${SHOTCHECK:?}"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A display number nobody uses.
for n in $(seq 91 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { disp=":$n"; break; }
done
Xvfb "$disp" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$disp"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

# No sound card here: point ALSA at its null device.
printf 'pcm.!default { type null }\n' >"$work/asound.conf"
export ALSA_CONFIG_PATH="$work/asound.conf"

# Start from another directory: the game must find its files by itself.
(cd "$work" && exec "$game_dir/grolms") >"$work/game.log" 2>&1 &
game_pid=$!

win=""
for _ in $(seq 100); do
  win="$(xdotool search --name '^Grolms$' 2>/dev/null | head -n1)"
  [ -n "$win" ] && break
  kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended before opening its window"; }
  sleep 0.1
done
[ -n "$win" ] || fail "no game window"
sleep 3   # past the fade-in

# Allegro's window can't be grabbed by id: cut it out of the whole screen.
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 640 ] && [ "$HEIGHT" = 400 ] || fail "window is ${WIDTH}x${HEIGHT}, not 640x400"
shot="$work/shot.png"
import -window root -crop "640x400+$X+$Y" +repage "$shot" 2>/dev/null || fail "screenshot failed"
"$shotcheck" "$shot" "$game_dir/jpal.txt" 8 || fail "the frame is blank or not in the game's palette"
[ -n "${E2E_KEEP:-}" ] && cp "$shot" "$E2E_KEEP"

# Escape, held long enough for the game to see it in a frame.
xdotool mousemove 50 50
xdotool keydown Escape; sleep 0.3; xdotool keyup Escape

for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then fail "the game did not end after Escape"; fi
wait "$game_pid"; rc=$?
game_pid=""
[ "$rc" -eq 0 ] || { cat "$work/game.log"; fail "exit code $rc"; }
echo "e2e: window shown, frame checked, Escape ended the game cleanly"
