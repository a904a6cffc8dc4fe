#include "gameplay/actors/weapons.hpp"

// STAND-IN until the hero's weapons land.
void make_shoot(oPot&, double, double) {}
