// Key definition: the seven keys of one player, asked one after another.
#include "core/records.h"
#include "menus/menus.h"
#include "platform/platform.h"

enum : int {
    KEYS_FILE = 19, PROMPT_MSG = 2, FIRST_FUNCTION_MSG = 3,
    PROMPT_COLOUR = 47, FUNCTION_COLOUR = 48, PROMPT_Y = 128,
    MODE_KEYS_BACK = 7,   // cursor on the game-mode screen afterwards
};

void key_screen(MenuState &m) {
    const int p = m.screen == SCR_KEYS1 ? 0 : 1;
    int wl = menu_text(0, 0, PROMPT_MSG, KEYS_FILE, 0);
    int wv = menu_text(0, 0, FIRST_FUNCTION_MSG + m.key_n, KEYS_FILE, 0);
    int x = 320 - (wl + wv) / 2;
    menu_text(x, PROMPT_Y, PROMPT_MSG, KEYS_FILE, PROMPT_COLOUR);
    menu_text(x + wl, PROMPT_Y, FIRST_FUNCTION_MSG + m.key_n, KEYS_FILE, FUNCTION_COLOUR);
    m.tx = x;
    m.ty = PROMPT_Y + 5;

    // One key a frame, taken when it comes up. Escape is never a binding:
    // it leaves the program.
    for (int k = 0; k <= LAST_SCANCODE; k++) {
        if (k == KEY::ESC || !menu_pressed(k)) continue;
        jj[JJ::keys + 2 * m.key_n + p] = k;
        m.key_n++;
        break;
    }
    if (m.key_n >= KEY_FUNCTIONS) {
        m.screen = SCR_MODE;
        m.cursor = MODE_KEYS_BACK;
    }
}
