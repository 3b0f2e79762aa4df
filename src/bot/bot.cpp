// STUB until the computer opponent lands: the bot engineer replaces this
// whole file. It only walks at the opponent, hops now and then and taps
// fire, so the driver choice, the runner's --p1/--p2 flags and replays of
// computer matches can be built and tested before the real bot exists.
#include "bot/bot.h"

#include "core/records.h"

namespace {
enum : int { FIRE_PERIOD = 40, FIRE_HELD = 10, HOP_PERIOD = 90 };

class StandInBot : public InputSource {
public:
    ActionSet next(int player, int frame) override {
        const Body &me = PLR[player & 1], &foe = PLR[1 - (player & 1)];
        ActionSet a = foe.x < me.x ? ACT::left : ACT::right;
        if (frame % FIRE_PERIOD < FIRE_HELD) a |= ACT::fire;
        if (frame % HOP_PERIOD == 0) a |= ACT::jump;
        return a;
    }
};
StandInBot pool[2];
}  // namespace

InputSource *make_bot(int player, int, uint32_t) { return &pool[player & 1]; }
