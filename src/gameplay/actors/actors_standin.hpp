#pragma once
// The minimal stand-ins of the mates and the enemies (only what the dialogs read), until
// those kinds land.

#include "platform/runtime/runtime.hpp"

// Registers the stand-in kinds with the runtime.
void register_actor_standins(rt::Runtime& r);
