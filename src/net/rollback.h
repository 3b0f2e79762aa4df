// The rollback session: both players' action sets frame by frame, the
// remote ones predicted until they arrive, and the game re-run from the
// first wrong guess when one turns out wrong. It knows nothing of sockets:
// the online match feeds it what the peer sent, tests feed it by hand.
#pragma once
#include <cstdint>

#include "input/actions.h"

namespace net {

enum : int {
    MAX_ROLLBACK = 8,            // frames of saved state: the deepest re-run
    SNAPSHOTS = MAX_ROLLBACK + 1,
    INPUT_RING = 64,             // frames of actions kept, well past MAX_ROLLBACK
    MAX_INPUT_DELAY = 4,
    HASH_EVERY = 50,             // confirmed frames compared once a second
};

// What the session drives: a game that can step, save and load itself.
class Simulation {
public:
    virtual ~Simulation() = default;
    virtual void save(int slot) = 0;
    virtual void load(int slot) = 0;
    // One frame with these actions; `live` false for a frame re-run by a
    // rollback, which must not be seen or heard again.
    virtual void step(const ActionSet actions[2], bool live) = 0;
    // A hash of the state saved in a slot: the same on both peers when
    // their games agree.
    virtual uint64_t hash_slot(int slot) = 0;
    // True when the match is decided: nothing more to step.
    virtual bool finished() = 0;
};

class RollbackSession {
public:
    RollbackSession(Simulation &sim, int local_player, int input_delay);

    // The local player's actions for the next frame that has none yet
    // (input delay frames ahead of the present). False while that frame is
    // too far ahead to take one.
    bool wants_local() const { return local_next <= current + delay; }
    void add_local(ActionSet a);
    // The remote player's actions for `frame` (repeats are ignored).
    void add_remote(int frame, ActionSet a);

    // Corrects a wrong guess if one came to light, then steps one frame.
    // False when it had to wait: the remote side is MAX_ROLLBACK frames
    // behind, the frame limit is reached, or the match is decided.
    bool advance();
    // Only the correction, no new frame.
    void settle();

    void set_frame_limit(int n) { limit = n; }

    int frame() const { return current; }            // frames simulated
    int confirmed() const { return remote_next; }     // remote actions known below this
    int local_known() const { return local_next; }    // local actions known below this
    int local_player() const { return me; }
    ActionSet local_at(int f) const { return local[f % INPUT_RING]; }
    ActionSet remote_at(int f) const { return remote[f % INPUT_RING]; }
    // Both players' confirmed actions of frame f (f < confirmed()).
    void actions_at(int f, ActionSet out[2]) const;

    int rollbacks() const { return rollback_count; }
    int max_rollback() const { return deepest; }

    // The hash of the state at the start of a confirmed frame that is a
    // multiple of HASH_EVERY, once per such frame: false when none is new.
    bool take_hash(int *frame, uint64_t *hash);

private:
    void step_frame(int f, bool live);
    void check_hash();

    Simulation &sim;
    int me, delay;
    int current = 0;        // next frame to simulate
    int local_next = 0;     // local actions known for frames below this
    int remote_next = 0;    // remote actions known for frames below this
    int rollback_to = -1;   // earliest frame simulated on a wrong guess
    int limit = -1;
    ActionSet local[INPUT_RING] = {};
    ActionSet remote[INPUT_RING] = {};
    bool remote_have[INPUT_RING] = {};
    int remote_frame[INPUT_RING] = {};
    ActionSet guessed[INPUT_RING] = {};   // the remote actions a frame was run with
    int rollback_count = 0, deepest = 0;
    int next_hash = 0;      // the next frame whose state is compared
    int hash_frame = -1;
    uint64_t hash_value = 0;
    bool hash_new = false;
};

}  // namespace net
