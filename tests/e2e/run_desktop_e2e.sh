#!/usr/bin/env bash
# The game on a desktop (a big virtual screen with a window manager):
# --scale 2 opens a 1280 x 800 window showing the frame in whole pixels of
# the game's colours; Alt+Enter and F11 switch fullscreen and back, and the
# choice and the window's size are there at the next start; the game
# installed into a prefix that is then made read-only starts from there and
# keeps its settings in the XDG folder.
#   run_desktop_e2e.sh GAME_DIR BUILD_DIR
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
E2E_SCREEN=1920x1080x24 e2e_setup "$1"
build="${2:?the build directory}"
screen=1920x1080
start_wm

size() { eval "$(xdotool getwindowgeometry --shell "$win")"; echo "${WIDTH}x${HEIGHT}"; }
# Waits up to three seconds for the window to take size $1.
wait_size() {
  for _ in $(seq 30); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is $(size), not $1, $2"
}
setting() { sed -n "s/^$1 //p" "$2/settings.txt"; }

start_game --scale 2
wait_size 1280x800 "with --scale 2"
# Every game pixel a 2 x 2 block of one of the game's colours: halved and
# doubled again, the picture is the same.
import -window "$win" "$work/scaled.png" 2>/dev/null || fail "no screenshot of the scaled window"
convert "$work/scaled.png" -sample 640x400 "$work/frame.png"
convert "$work/frame.png" -sample 1280x800 "$work/again.png"
differ="$(compare -metric AE "$work/scaled.png" "$work/again.png" null: 2>&1)"
[ "$differ" = 0 ] || fail "the scaled frame is not whole 2 x 2 pixels ($differ differ)"
"$shotcheck" "$work/frame.png" "$game/jpal.txt" 8 || fail "the scaled frame is blank or not in the game's colours"

tap alt+Return; wait_size "$screen" "after Alt+Enter"
tap alt+Return; wait_size 1280x800 "after a second Alt+Enter"
tap F11; wait_size "$screen" "after F11"
tap Escape
wait_exit
[ "$(setting fullscreen "$game")" = 1 ] || fail "fullscreen was not kept in settings.txt"

# Opens fullscreen as it was left; back in a window, of the size it had.
start_game
wait_size "$screen" "when it was left fullscreen"
tap F11; wait_size 1280x800 "after leaving fullscreen"
xdotool windowsize "$win" 1000 700
wait_size 1000x700 "after being resized"
tap Escape
wait_exit
[ "$(setting fullscreen "$game")/$(setting window_w "$game")x$(setting window_h "$game")" = 0/1000x700 ] ||
  fail "window saved as $(setting window_w "$game")x$(setting window_h "$game"), fullscreen $(setting fullscreen "$game")"
start_game
wait_size 1000x700 "the size it was left at"
tap Escape
wait_exit

# Installed: started from its prefix, read-only from then on, it finds its
# data there and writes nothing but its settings in XDG_CONFIG_HOME.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || fail "install failed: $(cat "$work/install.log")"
grep -qx "Exec=$prefix/bin/grolms" "$prefix/share/applications/grolms.desktop" ||
  fail "the menu entry does not start the installed game"
[ -s "$prefix/share/icons/hicolor/64x64/apps/grolms.png" ] || fail "no icon installed"
chmod -R a-w "$prefix"
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before="$(listing)"
export XDG_CONFIG_HOME="$work/config"
E2E_EXE="$prefix/bin/grolms" start_game --scale 1
shot installed.png 8
tap Escape
wait_exit
chmod -R u+w "$prefix"
[ "$(listing)" = "$before" ] || fail "the game wrote into its installation"
[ -s "$XDG_CONFIG_HOME/grolms/options.txt" ] && [ -s "$XDG_CONFIG_HOME/grolms/settings.txt" ] ||
  fail "no settings saved in $XDG_CONFIG_HOME/grolms"
echo "e2e: scaled window, fullscreen both ways and kept, window size kept, installed game ran and saved in the XDG folder"
