#include "core/register.hpp"

void register_startup(rt::Runtime& r, rt::Registry& reg) {}
