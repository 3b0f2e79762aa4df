// SDL scancodes to the game's own key codes, the ones the bindings and
// options.txt store.
#pragma once

namespace sdlkeys {

// The game's key code of SDL scancode `scancode`, or -1 for keys it has none for.
int game_key(int scancode);
// The first SDL scancode that gives game key `code`, or -1.
int scancode_of(int code);

}  // namespace sdlkeys
