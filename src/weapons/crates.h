// Crates of ammunition and health, and the invisible spawners that drop
// them; both are shot types run by the shot pass.
#pragma once

// One pass of the crate spawner in shot slot i.
void do_crate_spawner(int i);
// One pass of the crate in shot slot i: falls, bounces, is collected.
void do_crate(int i);
