/*
 * Keeps each player's input source (the keyboard unless set), reads both sources once per frame
 * into frame_actions and the recording, and maps a driver choice to a bot or the keyboard.
 */
#include "input/sources.h"

#include "bot/bot.h"
#include "core/game_loop.h"
#include "input/keyboard.h"
#include "input/replay.h"
#include "menus/prefs.h"

static KeyboardSource keyboard;
static InputSource *sources[2] = {&keyboard, &keyboard};

void set_input_source(int player, InputSource *source) {
    // Player numbers other than 0 and 1 are ignored.
    if (player == 0 || player == 1) sources[player] = source ? source : &keyboard;
}

// `& 1` keeps the index in range: player 2 reads player 0's source.
InputSource *input_source(int player) { return sources[player & 1]; }

void gather_actions(int frame) {
    // Masking with ACT::all keeps stray bits out of the simulation and the recording.
    for (int p = 0; p < 2; p++) frame_actions[p] = (ActionSet)(sources[p]->next(p, frame) & ACT::all);
    recording_add(frame, frame_actions[0], frame_actions[1]);
}

void set_driver(int player, int driver) {
    if (driver >= DRIVER::bot_easy && driver <= DRIVER::bot_hard) {
        const uint64_t seed = match_start.seed;
        // The bot's seed folds the match seed's high 32 bits into its low 32.
        set_input_source(player, make_bot(player, driver, (uint32_t)(seed ^ seed >> 32)));
    } else {
        set_input_source(player, nullptr);
        // Any value outside the bot range is recorded as human.
        driver = DRIVER::human;
    }
    set_recorded_driver(player, driver);
}
