/*
 * Holds the shared state; a reset overwrites it in place.
 */
#include "core/globals.hpp"

Globals global;

void reset_globals() { global = Globals{}; }
