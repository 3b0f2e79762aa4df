// The menu's Online screen: host on this machine's port, or type the
// address of a host and join; the input delay of online matches.
#include <string>

#include "core/records.h"
#include "gfx/gfx.h"
#include "gfx/tints.h"
#include "menus/menus.h"
#include "menus/prefs.h"
#include "net/online_game.h"
#include "platform/platform.h"

namespace {
// Item numbers are the cursor's 1-based values. Each line's y is Y0 + (item - 1) * STEP, so the
// delay line (3) sits at 110 + 2 * 40 = 190.
enum : int {
    ITEM_HOST = 1, ITEM_JOIN = 2, ITEM_DELAY = 3, ITEM_BACK = 4, ITEMS = 4,
    X = 200, Y0 = 110, STEP = 40, HINT_Y = 300,
    COLOUR = 48, LIT = 60, HINT = 46,
    ADDRESS_MAX = 60, TEXT_MAX = 64,
    PANEL_PAD = 12, LINE_H = 10,
};

// The keys that type an address, and what they type.
struct TypedKey {
    int key;
    char c;
};
const TypedKey TYPED[] = {
    {KEY::STOP, '.'}, {KEY::COLON, ':'}, {KEY::MINUS, '-'},
};

// Text from the platform's typing (the keyboard's own layout); the keys
// themselves only where the platform types nothing (Allegro).
bool typing = false, platform_types = false;

// Only letters, digits, '.', ':' and '-' are kept. Any other character the platform types is
// dropped, and the rest of the text still goes in.
bool address_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ':' ||
           c == '-';
}

// Appends this frame's typing to the address. Once the platform has returned text even once,
// platform_types stays set for the rest of the run. From then on the raw key scan below is
// skipped, so a key is not typed twice.
void type_address(std::string &a) {
    char text[TEXT_MAX];
    if (plat::take_text(text, sizeof text) > 0) platform_types = true;
    for (const char *c = text; *c; c++)
        if (address_char(*c)) a += *c;
    // One character comes off per Backspace press; on an empty address the press does nothing.
    if (menu_pressed(KEY::BACKSPACE) && !a.empty()) a.pop_back();
    // The cap is applied after the platform's text and again after the key scan, so at most 60
    // characters remain.
    if (a.size() > ADDRESS_MAX) a.resize(ADDRESS_MAX);
    if (platform_types) return;
    // Relies on KEY::A..KEY::Z being consecutive codes: KEY::A + 2 types 'c'. The digit rows map
    // the same way.
    for (int k = KEY::A; k <= KEY::Z; k++)
        if (menu_pressed(k)) a += (char)('a' + k - KEY::A);
    for (int k = KEY::K0; k <= KEY::K9; k++)
        if (menu_pressed(k)) a += (char)('0' + k - KEY::K0);
    for (int k = KEY::PAD0; k <= KEY::PAD9; k++)
        if (menu_pressed(k)) a += (char)('0' + k - KEY::PAD0);
    for (const TypedKey &t : TYPED)
        if (menu_pressed(t.key)) a += t.c;
    if (a.size() > ADDRESS_MAX) a.resize(ADDRESS_MAX);
}

// Typing is on only while the join line is chosen.
void set_typing(bool on) {
    // The platform's text input is switched only on a change, so calling this every frame does not
    // repeat the call.
    if (on == typing) return;
    typing = on;
    plat::text_input(on);
}

void line(int item, int cursor, const std::string &text) {
    const int y = Y0 + (item - 1) * STEP;
    wrt2(X, y, (int)text.size(), item == cursor ? LIT : COLOUR, 0, 0, text.c_str());
}
}  // namespace

// Wraps the cursor (0 becomes 4, 5 becomes 1). Typing and delay changes are applied before
// drawing, so this frame already shows them.
void online_screen(MenuState &m) {
    if (m.cursor < 1) m.cursor = ITEMS;
    if (m.cursor > ITEMS) m.cursor = 1;
    // Edits the request's address in place, so the typed text lasts across frames and visits and
    // is what a join uses.
    std::string &address = net::online_request.address;
    set_typing(m.cursor == ITEM_JOIN);
    if (m.cursor == ITEM_JOIN) type_address(address);
    // dir is +1, -1, or 0 when both or neither arrow is pressed. set_pref clamps, so the delay
    // stops at 0 and 4 instead of wrapping.
    const int dir = (menu_pressed(KEY::RIGHT) ? 1 : 0) - (menu_pressed(KEY::LEFT) ? 1 : 0);
    if (m.cursor == ITEM_DELAY && dir) set_pref(PREF::net_input_delay, prefs[PREF::net_input_delay] + dir);

    // The panel runs from the title (Y0 - STEP = 70) less the padding, down to the hint line plus
    // its height and padding: y 58 to 322.
    shade_box(MENU_PANEL_LEFT, Y0 - STEP - PANEL_PAD, MENU_PANEL_RIGHT, HINT_Y + LINE_H + PANEL_PAD);
    const std::string title = "Online";
    wrt2(X, Y0 - STEP, (int)title.size(), LIT, 0, 0, title.c_str());
    line(ITEM_HOST, m.cursor, "Host on port " + std::to_string(prefs[PREF::net_port]));
    line(ITEM_JOIN, m.cursor, "Join: " + address + (m.cursor == ITEM_JOIN ? "_" : ""));
    line(ITEM_DELAY, m.cursor, "Input delay: " + std::to_string(prefs[PREF::net_input_delay]) + " frames");
    line(ITEM_BACK, m.cursor, "Back");
    const std::string hint = "The host's two-player setup is played";
    wrt2(X, HINT_Y, (int)hint.size(), HINT, 0, 0, hint.c_str());
    // The pointer glides 16 pixels left of the labels and 4 pixels below the top of the chosen
    // line.
    m.tx = X - 16;
    m.ty = Y0 + (m.cursor - 1) * STEP + 4;

    const bool go = menu_pressed(KEY::SPACE) || menu_pressed(KEY::ENTER);
    if (!go) return;
    switch (m.cursor) {
    case ITEM_HOST:
        net::online_request.ask = net::ASK::host;
        m.leave = true;
        break;
    case ITEM_JOIN:
        // Join with no address does nothing, and the screen stays open.
        if (address.empty()) break;
        net::online_request.ask = net::ASK::join;
        m.leave = true;
        // Switches the platform's text input off at once, before the menu closes at the end of
        // this frame.
        set_typing(false);
        break;
    case ITEM_BACK:
        m.screen = SCR_MAIN;
        // Clearing Space stops the main screen, drawn later in this same frame, from taking the
        // press as a choice of its item 5.
        m.cursor = 5;
        menu_clear(KEY::SPACE);
        break;
    }
}
