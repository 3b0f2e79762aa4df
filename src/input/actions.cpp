/*
 * Both players' action sets for the current frame, indexed by player.
 */
#include "input/actions.h"

ActionSet frame_actions[2];
