#pragma once
// What the gameplay subsystem provides to the core.

#include <functional>

struct GameplayHooks {
    // oController.level, the level being played; 0 while there is no run controller.
    std::function<double()> controller_level = [] { return 0.0; };
};
