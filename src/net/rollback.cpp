/*
 * Keeps both players' action sets in 64-frame rings and drives a Simulation through them. Each
 * step saves the state at the start of its frame in one of SNAPSHOTS slots before running it. When
 * a remote action arrives for a frame already run on a different guess, rollback_to is set. settle
 * then loads that frame's snapshot and re-runs up to the present without output.
 */
#include "net/rollback.h"

namespace net {

// me keeps only the low bit, so any player number maps to 0 or 1. The delay is clamped to
// 0..MAX_INPUT_DELAY.
RollbackSession::RollbackSession(Simulation &s, int local_player, int input_delay)
    : sim(s), me(local_player & 1), delay(input_delay < 0 ? 0 : input_delay > MAX_INPUT_DELAY ? MAX_INPUT_DELAY : input_delay) {
    // The first frames of the delay have no actions from anybody.
    local_next = delay;
}

void RollbackSession::add_local(ActionSet a) {
    local[local_next % INPUT_RING] = a;
    local_next++;
}

void RollbackSession::add_remote(int frame, ActionSet a) {
    // The upper bound keeps early arrivals off the ring slots of the last MAX_ROLLBACK confirmed
    // frames, which re-runs and guesses still read: remote_next + 56 shares a slot with
    // remote_next - 8.
    if (frame < remote_next || frame >= remote_next + INPUT_RING - MAX_ROLLBACK) return;
    const int k = frame % INPUT_RING;
    remote[k] = a;
    remote_have[k] = true;
    remote_frame[k] = frame;
    // Drains consecutive frames in order. A gap stops it, and the stored frame number rejects a
    // slot left from an older lap of the ring.
    for (;;) {
        const int n = remote_next % INPUT_RING;
        if (!remote_have[n] || remote_frame[n] != remote_next) break;
        remote_have[n] = false;
        if (remote_next < current && guessed[n] != remote[n] &&
            (rollback_to < 0 || remote_next < rollback_to))
            rollback_to = remote_next;
        remote_next++;
    }
}

void RollbackSession::actions_at(int f, ActionSet out[2]) const {
    out[me] = local[f % INPUT_RING];
    out[1 - me] = remote[f % INPUT_RING];
}

void RollbackSession::step_frame(int f, bool live) {
    ActionSet a[2];
    a[me] = local[f % INPUT_RING];
    // A missing remote action set is guessed: the last one known repeats.
    if (f < remote_next)
        a[1 - me] = remote[f % INPUT_RING];
    else
        a[1 - me] = remote_next > 0 ? remote[(remote_next - 1) % INPUT_RING] : 0;
    // This is what add_remote compares against once the real action arrives.
    guessed[f % INPUT_RING] = a[1 - me];
    sim.save(f % SNAPSHOTS);
    sim.step(a, live);
}

void RollbackSession::settle() {
    if (rollback_to < 0) return;
    const int from = rollback_to;
    rollback_to = -1;
    rollback_count++;
    if (current - from > deepest) deepest = current - from;
    sim.load(from % SNAPSHOTS);
    for (int f = from; f < current; f++) step_frame(f, false);
}

void RollbackSession::check_hash() {
    // The state saved at the start of a frame is final once every action
    // before it is known and no correction is pending.
    while (next_hash <= remote_next && current - next_hash >= SNAPSHOTS) next_hash += HASH_EVERY;
    // The snapshot must already be taken (below current) and every remote action before it known.
    // A hash frame whose slot is about to be reused is skipped by the loop above and never
    // compared.
    if (next_hash < current && next_hash <= remote_next) {
        hash_frame = next_hash;
        hash_value = sim.hash_slot(next_hash % SNAPSHOTS);
        hash_new = true;
        next_hash += HASH_EVERY;
    }
}

bool RollbackSession::advance() {
    settle();
    check_hash();
    if (limit >= 0 && current >= limit) return false;
    if (current - remote_next >= MAX_ROLLBACK || local_next <= current || sim.finished()) return false;
    step_frame(current, true);
    current++;
    check_hash();
    return true;
}

bool RollbackSession::take_hash(int *frame, uint64_t *hash) {
    if (!hash_new) return false;
    hash_new = false;
    *frame = hash_frame;
    *hash = hash_value;
    return true;
}

}  // namespace net
