#include "core/register.hpp"

void register_models(rt::Runtime& r, rt::Registry& reg) {}
