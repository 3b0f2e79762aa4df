# Shared pieces of the end-to-end scripts: a virtual X server, a private copy
# of the game directory, starting the game, keys, screenshots and checks.
# Source it; then call e2e_setup GAME_DIR.
set -uo pipefail
shotcheck="${SHOTCHECK:?}"
work=""
xvfb_pid=""
game_pid=""
wm_pid=""
game=""     # the private copy of the game directory
win=""

e2e_cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  [ -n "$work" ] && rm -rf "$work"
}
fail() { echo "FAIL: $*"; [ -n "$work" ] && [ -f "$work/game.log" ] && cat "$work/game.log"; exit 1; }

# A virtual display, a null sound device and a copy of the game directory:
# the game writes its options beside itself, and the tests must never touch
# the settings of the real build.
e2e_setup() {
  work="$(mktemp -d)"
  trap e2e_cleanup EXIT
  cp -r "$1" "$work/game" || fail "cannot copy the game directory"
  rm -f "$work/game/options.txt"
  game="$work/game"
  local disp=""
  for n in $(seq 91 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { disp=":$n"; break; }
  done
  [ -n "$disp" ] || fail "no free display number"
  Xvfb "$disp" -screen 0 "${E2E_SCREEN:-800x600x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  export DISPLAY="$disp"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
  printf 'pcm.!default { type null }\n' >"$work/asound.conf"
  export ALSA_CONFIG_PATH="$work/asound.conf"
  # The virtual server has no graphics card: SDL's own renderer draws
  # straight into the window, where a software OpenGL would only be slow.
  export SDL_RENDER_DRIVER=software
  # Straight to the null ALSA device: probing for a sound server first only
  # slows the start on a busy machine.
  export SDL_AUDIODRIVER=alsa
}

# A small window manager, for what only a desktop's manager does (making a
# window fullscreen); the other runs go without.
start_wm() {
  evilwm -fn fixed >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "the window manager did not start: $(cat "$work/wm.log")"
}

# Starts the game (with any arguments given) from another directory (it must
# find its files by itself) and waits for its window. The wait is generous:
# on a shared machine under load a start has been seen to take over 10 s.
start_game() {
  (cd "$work" && exec "${E2E_EXE:-$game/${GAME_EXE:-grolms}}" "$@") >"$work/game.log" 2>&1 &
  game_pid=$!
  win=""
  for _ in $(seq 400); do
    win="$(xdotool search --name '^Grolms$' 2>/dev/null | head -n1)"
    [ -n "$win" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before opening its window"
    sleep 0.1
  done
  if [ -z "$win" ]; then
    echo "windows on the display:"; xwininfo -root -children 2>&1 | head -20
    grep -E '^(State|Threads)' "/proc/$game_pid/status" 2>/dev/null
    fail "no game window after 40 s"
  fi
  xdotool mousemove --window "$win" 20 20   # keys go where the pointer is
  sleep 1
}

# A key held long enough for a menu or game frame to see it, then let go
# long enough for the menu to take the release.
tap() {
  xdotool keydown "$1"; sleep 0.2; xdotool keyup "$1"; sleep 0.2
}

# Screenshot of the game window into $work/$1. Allegro's window can't be
# grabbed by id: cut it out of the whole screen.
shot() {
  eval "$(xdotool getwindowgeometry --shell "$win")"
  [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 400 ] || fail "window is ${WIDTH}x${HEIGHT}, not 640x400"
  import -window root -crop "640x400+$X+$Y" +repage "$work/$1" 2>/dev/null || fail "screenshot $1 failed"
  "$shotcheck" "$work/$1" "$game/jpal.txt" "${2:-8}" || fail "$1 is blank or not in the game's palette"
  [ -n "${E2E_KEEP:-}" ] && cp "$work/$1" "$E2E_KEEP.$1"
  return 0
}

# True when the split-screen divider (palette 1..5 in columns 318..322) is
# in screenshot $1: a match frame, never a menu frame.
has_divider() {
  local img="$work/$1" pal x i r g b
  pal=($(cat "$game/jpal.txt"))
  for i in 1 2 3 4 5; do
    x=$((317 + i))
    read -r r g b <<<"$(convert "$img" -format "%[fx:int(255*p{$x,200}.r+0.5)] %[fx:int(255*p{$x,200}.g+0.5)] %[fx:int(255*p{$x,200}.b+0.5)]" info:)"
    near "$r" $((pal[i * 3] * 255 / 63)) && near "$g" $((pal[i * 3 + 1] * 255 / 63)) &&
      near "$b" $((pal[i * 3 + 2] * 255 / 63)) || return 1
  done
  return 0
}
near() { [ $(($1 - $2)) -le 4 ] && [ $(($2 - $1)) -le 4 ]; }

# Waits up to 30 s (a loaded machine is slow to save and close) for the
# game to end; its exit code must be 0.
wait_exit() {
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game_pid" 2>/dev/null; then
    # Where it stands, for whoever reads the log.
    command -v gdb >/dev/null && gdb -p "$game_pid" -batch -ex "thread apply all bt" 2>/dev/null | grep -E '^(#|Thread)' | head -40
    fail "the game did not end"
  fi
  wait "$game_pid"; local rc=$?
  game_pid=""
  [ "$rc" -eq 0 ] || fail "exit code $rc"
}

# Checks the game is still running after a moment.
still_running() {
  sleep "${1:-1}"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $2"
}

# Holds Escape in a match or a replay ($2 names it): the game must go on,
# back in its menu, shown in screenshot $1.
escape_to_menu() {
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
  still_running 1.5 "Escape in $2 should end only $2"
  shot "$1" 8
  has_divider "$1" && fail "still in $2 after Escape"
  return 0
}

# The numbers of options.txt, one a line.
saved_options() { tr -s ' \n' '\n\n' <"$game/options.txt" | grep -v '^$'; }
