#include "gameplay/actors/oPopcorn.hpp"

#include "core/kinds.hpp"

#include <cmath>

void create_popcorn(double x, double y, double z, double n) {
    for (int i = 0; i < static_cast<int>(std::floor(n)); ++i) {
        auto* p = rt::create<oPopcorn>(x, y);
        p->z = z;
    }
}
