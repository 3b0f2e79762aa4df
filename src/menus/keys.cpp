// Key definition: the seven keys of one player, asked one after another,
// with the player's current keys listed beside their actions.
#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "input/gamepad.h"
#include "menus/menus.h"
#include "menus/prefs.h"
#include "platform/platform.h"

enum : int {
    KEYS_FILE = 19, HEADING_MSG = 0, PROMPT_MSG = 2, FIRST_FUNCTION_MSG = 3, IN_USE_MSG = 10,
    FIRST_KEY_NAME_MSG = 11,
    PROMPT_COLOUR = 47, FUNCTION_COLOUR = 48, LIST_COLOUR = 9, ASKED_COLOUR = 60,
    REFUSED_COLOUR = 23,
    HEADING_Y = 80, LIST_Y = 104, LIST_STEP = 12, PROMPT_Y = 200, REFUSED_Y = 216,
    LIST_GAP = 6,          // between an action and its key, either side of the centre
    MODE_KEYS_BACK = 7,    // cursor on the game-mode screen afterwards
};

int key_owner(int key, int p, int n) {
    for (int f = 0; f < KEY_FUNCTIONS; f++)
        for (int q = 0; q < 2; q++) {
            if (f == n && q == p) continue;
            // Keys of this player still to be asked are about to be replaced.
            if (q == p && f > n) continue;
            if (jj[JJ::keys + 2 * f + q] == key) return 2 * f + q;
        }
    return -1;
}

static void key_name(int x, int y, int key, int colour) {
    const int msg = key >= 0 && key <= KEY::CAPSLOCK ? FIRST_KEY_NAME_MSG + key : FIRST_KEY_NAME_MSG;
    menu_text(x, y, msg, KEYS_FILE, colour);
}

static void draw_key_list(const MenuState &m, int p) {
    const int top = HEADING_Y - 6, bottom = REFUSED_Y + 14;
    shade_box(MENU_PANEL_LEFT, top, MENU_PANEL_RIGHT, bottom);
    const int hw = menu_text(0, 0, HEADING_MSG + p, KEYS_FILE, 0);
    menu_text(320 - hw / 2, HEADING_Y, HEADING_MSG + p, KEYS_FILE, player_colour(p, PCOL::hud));
    for (int f = 0; f < KEY_FUNCTIONS; f++) {
        const int y = LIST_Y + LIST_STEP * f;
        const int colour = f == m.key_n ? ASKED_COLOUR : LIST_COLOUR;
        const int w = menu_text(0, 0, FIRST_FUNCTION_MSG + f, KEYS_FILE, 0);
        menu_text(320 - LIST_GAP - w, y, FIRST_FUNCTION_MSG + f, KEYS_FILE, colour);
        key_name(320 + LIST_GAP, y, jj[JJ::keys + 2 * f + p], colour);
    }
}

void key_screen(MenuState &m) {
    const int p = m.screen == SCR_KEYS1 ? 0 : 1;
    draw_key_list(m, p);
    int wl = menu_text(0, 0, PROMPT_MSG, KEYS_FILE, 0);
    int wv = menu_text(0, 0, FIRST_FUNCTION_MSG + m.key_n, KEYS_FILE, 0);
    int x = 320 - (wl + wv) / 2;
    menu_text(x, PROMPT_Y, PROMPT_MSG, KEYS_FILE, PROMPT_COLOUR);
    menu_text(x + wl, PROMPT_Y, FIRST_FUNCTION_MSG + m.key_n, KEYS_FILE, FUNCTION_COLOUR);
    m.tx = x - MENU_POINTER_GAP;
    m.ty = PROMPT_Y + 5;
    if (m.refused >= 0) {
        int w = menu_text(0, 0, IN_USE_MSG, KEYS_FILE, 0);
        w += menu_text(0, 0, FIRST_KEY_NAME_MSG + m.refused, KEYS_FILE, 0);
        const int rx = 320 - w / 2;
        const int wi = menu_text(rx, REFUSED_Y, IN_USE_MSG, KEYS_FILE, REFUSED_COLOUR);
        key_name(rx + wi, REFUSED_Y, m.refused, REFUSED_COLOUR);
    }

    // A control of the player's pad binds that control to the function.
    int c = pad_released(p);
    if (c >= 0) {
        set_pref(PREF::p1_pad_left + 2 * m.key_n + p, (int)pad_bit(c));
        m.key_n++;
    }
    // One key a frame, taken when it comes up. Escape is never a binding:
    // it leaves the program. A left Shift, Control or Alt that comes up with
    // its right twin is the twin's echo, not a key of its own.
    for (int k = 0; c < 0 && k <= LAST_SCANCODE; k++) {
        if (k == KEY::ESC || !menu_pressed(k)) continue;
        const int twin = right_twin(k);
        if (twin >= 0 && keyr[twin] != 0) continue;
        if (key_owner(k, p, m.key_n) >= 0) {
            m.refused = k;
            break;
        }
        jj[JJ::keys + 2 * m.key_n + p] = k;
        m.key_n++;
        m.refused = -1;
        break;
    }
    if (m.key_n >= KEY_FUNCTIONS) {
        m.screen = SCR_MODE;
        m.cursor = MODE_KEYS_BACK;
    }
}
