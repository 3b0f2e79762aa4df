// The game as the rollback session drives it: the snapshots of the last
// frames, and both players fed from the session's action sets.
#pragma once
#include "core/state_hash.h"
#include "input/source.h"
#include "net/rollback.h"

namespace net {

// Hands the players the action sets the session chose for the frame.
class FeedSource : public InputSource {
public:
    ActionSet actions[2] = {};
    ActionSet next(int player, int) override { return actions[player & 1]; }
};

// The match in progress. The players must be driven by `feed`.
class GameSimulation : public Simulation {
public:
    FeedSource feed;
    void save(int slot) override { slots[slot].save(); }
    void load(int slot) override { slots[slot].restore(); }
    void step(const ActionSet a[2], bool live) override;
    uint64_t hash_slot(int slot) override { return slots[slot].hash(); }
    bool finished() override;

private:
    StateSnapshot slots[SNAPSHOTS];
};

}  // namespace net
