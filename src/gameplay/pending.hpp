#pragma once
// Stand-ins for run-control calls whose owner in this folder is still being built: the
// developer tools. Each does the least the run control needs, and goes when its owner's file
// defines the real one.

// Step items of the controller owned elsewhere in gameplay; each stand-in does nothing.
void screenshot_mode_step();
void developer_keys_step();
void developer_console_reply();
