#pragma once
// Stand-in until the pickups land: popcorn pieces as plain instances, so they can be counted.

// n pieces of popcorn at (x, y, z).
void create_popcorn(double x, double y, double z, double n);
