#pragma once
// Stand-ins for run-control calls whose owners in this folder are still being built: the
// transparent pass. Each does the least the run control needs, and goes when its owner's
// file defines the real one.

struct oHero;

void brainform_gauge_rebuild();   // asks the transparent pass to rebuild the brainform ring
