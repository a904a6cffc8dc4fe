#pragma once
// Stand-ins for run-control calls whose owners in this folder are still being built. Each
// does the least the run control needs, and goes when its owner's file defines the real one.
// None is waiting now.
