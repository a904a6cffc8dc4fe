#include "core/register.hpp"

void register_save(rt::Runtime& r, rt::Registry& reg) {}
