#pragma once
// Stand-in until the hero's weapons land: the volley routine shared by the hero, the mates
// and the story bosses.

struct oPot;

// Runs as the shooter: fires one volley with base damage dmg at fire-rate level firerate.
// STAND-IN: fires nothing.
void make_shoot(oPot& self, double dmg, double firerate);
