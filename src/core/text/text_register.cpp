#include "core/register.hpp"

void register_text(rt::Runtime& r, rt::Registry& reg) {}
