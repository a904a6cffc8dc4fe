#pragma once
// Stand-ins for run-control calls whose owners in this folder are still being built: the
// transparent pass and the developer tools. Each does the least the run
// control needs, and goes when its owner's file defines the real one.

struct oHero;

void brainform_gauge_rebuild();   // asks the transparent pass to rebuild the brainform ring

// Step items of the controller owned elsewhere in gameplay; each stand-in does nothing.
void screenshot_mode_step();
void developer_keys_step();
void developer_console_reply();
