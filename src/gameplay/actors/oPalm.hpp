#pragma once
// The obstacles are declared with the roadside props.
#include "gameplay/actors/obstacles.hpp"
