#include "gameplay/actors/oPopcorn.hpp"

#include "core/kinds.hpp"

#include <cmath>

void create_popcorn(double x, double y, double, double n) {
    for (int i = 0; i < static_cast<int>(std::floor(n)); ++i) rt::runtime().create(x, y, static_cast<int>(KindId::oPopcorn));
}
