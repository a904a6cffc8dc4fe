#pragma once
// What the menus and HUD provide to the earlier subsystems.

#include <functional>

struct UiHooks {
};
