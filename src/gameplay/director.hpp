#pragma once
// The level director: worlds and levels.

// Makes world w (0..5) the current one: the glitch is cut short and the backdrop takes the
// world's floor.
void change_world(int w);
