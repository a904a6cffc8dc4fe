#include "gameplay/pending.hpp"

void brainform_gauge_rebuild() {}
