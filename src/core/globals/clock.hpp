#pragma once
// Globals of the game: frame clock, screen and run-wide flags (start-up, frame clock, telemetry).

#include <string>
#include <vector>

struct GlobalsClock {
};
