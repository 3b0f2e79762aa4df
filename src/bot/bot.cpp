// STUB until the computer opponent lands: the bot engineer replaces this
// whole file. A bot that holds no key, so the driver choice, the runner's
// --p1/--p2 flags and replays of bot matches can be built and tested now.
#include "bot/bot.h"

namespace {
class IdleBot : public InputSource {
public:
    ActionSet next(int, int) override { return 0; }
};
IdleBot pool[2];
}  // namespace

InputSource *make_bot(int player, int, uint32_t) { return &pool[player & 1]; }
