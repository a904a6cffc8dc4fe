#pragma once
// The single kinds are declared with the common enemy.
#include "gameplay/actors/oEnemy.hpp"
