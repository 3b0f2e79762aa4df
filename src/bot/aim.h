// What the bot knows of the weapons and of throwing: which suit a fight at
// what distance, how fast and how steeply their shots fly, and the aim that
// lands a shot on a point.
#pragma once
#include "weapons/weapons.h"

namespace bot_aim {
enum class Style : uint8_t {
    direct,   // flies nearly straight: needs a clear line
    lob,      // thrown: arcs over, bounces, bursts on a fuse
    heal,     // used on oneself when hurt
    never,    // the bot leaves it alone (steered, ridden or laid)
};

struct Sense {
    Style style;
    float gravity;       // added to vy per tick
    int ticks;           // ticks per frame
    float near, far;     // the distances it suits, pixels
    int worth;           // how much the bot likes it inside them
};
extern const Sense SENSE[WEP::count];

enum : int { AIM_LIMIT = 62, AIM_STEP = 2, TURN = 256 };

// The speed per tick of weapon w's shot thrown with `charge`.
float speed(int w, int charge);

// A throw from the shooter to a point dx ahead (dx > 0) and dy below
// (negative: above): the aim (256ths of a turn, negative up) and the ticks
// of flight, on the low or the high arc. False when out of reach or beyond
// the aim limits.
struct Throw {
    float aim, ticks;
};
bool solve(float dx, float dy, float v, float g, bool high, Throw &out);

// Does the arc from (x, y) along facing and aim at speed v, gravity g, stay
// out of the ground until it has gone `ticks`? The last `slack` of the way
// may touch (a grenade may land short and roll).
bool clear_arc(float x, float y, int facing, float aim, float v, float g, float ticks, float slack);

// Nothing solid on the straight line between two points.
bool clear_line(float x0, float y0, float x1, float y1);
}  // namespace bot_aim
