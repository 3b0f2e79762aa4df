// The replays screen: the last match first, then every kept replay, newest
// first; Space on one leaves the menu to watch it.
#include <cstdio>
#include <vector>

#include "core/records.h"
#include "gfx/gfx.h"
#include "input/replay.h"
#include "menus/menus.h"
#include "menus/prefs.h"
#include "platform/platform.h"

namespace {
// FRAMES_PER_SECOND turns a replay's frame count into the minutes and seconds shown.
enum : int {
    TITLE_Y = 40, FIRST_Y = 76, LINE_H = 12, LIST_X = 150, TEXT_LEN = 96,
    TITLE_COLOUR = 60, LINE_COLOUR = 48, DIM_COLOUR = 47,
    FRAMES_PER_SECOND = 50,
};

// One line of the list. When the replay did not load, playable is false and text holds the reason.
struct Entry {
    std::string path;
    std::string text;
    bool playable;
};
// Only open_replays_screen fills this, so it must run before replays_screen.
std::vector<Entry> entries;   // read when the screen opens, not every frame

const char *const MODES[] = {"deathmatch", "king of the hill", "capture the flag"};
const char *const DRIVERS[] = {"human", "computer (easy)", "computer (normal)", "computer (hard)"};

// For example, 4530 frames is 90 seconds, shown as "1:30". A driver above bot_hard is shown as
// human, and a mode outside 1..3 is shown as "?".
std::string describe(const Replay &r) {
    const int seconds = (int)(r.frames / FRAMES_PER_SECOND);
    char text[TEXT_LEN];
    const int mode = r.settings[JJ::mode];
    // One player means a campaign, so no level, mode or drivers are shown.
    if (r.settings[JJ::players] == 1) {
        std::snprintf(text, sizeof text, "campaign  %d:%02d", seconds / 60, seconds % 60);
    } else {
        const int d0 = r.drivers[0] <= DRIVER::bot_hard ? r.drivers[0] : 0;
        const int d1 = r.drivers[1] <= DRIVER::bot_hard ? r.drivers[1] : 0;
        std::snprintf(text, sizeof text, "level %d, %s, %s vs %s  %d:%02d", r.settings[JJ::level],
                      mode >= 1 && mode <= 3 ? MODES[mode - 1] : "?", DRIVERS[d0], DRIVERS[d1],
                      seconds / 60, seconds % 60);
    }
    return text;
}
}  // namespace

// Loads every kept replay in full to describe it. Failures stay in the list as dim lines with
// their reason, so the list keeps kept_replays' order. The cursor starts on the first entry.
void open_replays_screen(MenuState &m) {
    entries.clear();
    for (const std::string &path : kept_replays()) {
        Replay r;
        std::string why;
        const bool ok = load_replay(path.c_str(), r, why);
        entries.push_back({path, ok ? describe(r) : "cannot be played: " + why, ok});
    }
    m.screen = SCR_REPLAYS;
    m.cursor = 1;
}

void replays_screen(MenuState &m) {
    // With 3 replays there are 4 items and item 4 is Back. The cursor wraps at both ends, and with
    // no replays Back is the only item.
    const int items = (int)entries.size() + 1;   // the replays, then Back
    if (m.cursor < 1) m.cursor = items;
    if (m.cursor > items) m.cursor = 1;
    wrt2(LIST_X, TITLE_Y, TEXT_LEN, TITLE_COLOUR, 0, 0, "Replays: Space to watch");
    if (entries.empty()) wrt2(LIST_X, FIRST_Y, TEXT_LEN, DIM_COLOUR, 0, 0, "No match has been played yet.");
    for (size_t k = 0; k < entries.size(); k++) {
        const std::string line = (k == 0 ? "last match: " : "") + entries[k].text;
        wrt2(LIST_X, FIRST_Y + LINE_H * (int)k, TEXT_LEN, entries[k].playable ? LINE_COLOUR : DIM_COLOUR, 0, 0,
             line.c_str());
    }
    // Back leaves one blank line after the list: with 3 entries it sits at 76 + 12 * 4 = 124.
    const int back_y = FIRST_Y + LINE_H * (int)(entries.size() + 1);
    menu_pic(MENU_PIC_BACK, 296, back_y);
    // On a list line the pointer goes 5 pixels below that line's top; on Back it goes 16 pixels
    // below the picture's top.
    m.tx = m.cursor < items ? LIST_X : 296;
    m.ty = m.cursor < items ? FIRST_Y + LINE_H * (m.cursor - 1) + 5 : back_y + 16;
    // Only Space chooses on this screen.
    if (!menu_pressed(KEY::SPACE)) return;
    if (m.cursor == items) {
        m.screen = SCR_MAIN;
        m.cursor = 1;
    } else if (entries[(size_t)m.cursor - 1].playable) {
        menu_replay = entries[(size_t)m.cursor - 1].path;
        m.leave = true;
    }
}
