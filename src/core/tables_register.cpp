#include "core/register.hpp"

void register_tables(rt::Runtime& r, rt::Registry& reg) {}
