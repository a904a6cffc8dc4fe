#pragma once
// The volley routine shared by the hero, the mates and the story bosses, the single bullet
// of the diagonal shots, and the laser's damage, which its targets run on themselves.

#include <string>

struct oPot;

// Runs as the shooter: fires one volley with base damage dmg at fire-rate level firerate.
void make_shoot(oPot& self, double dmg, double firerate);
// One bullet at (x, y) with height z; owner 5 (the hero) rolls a critical hit.
void create_bullet(double x, double y, double z, double my, double dmg, double vsped, double hsped, double model,
                   double dir, double colour, double analEvent, double owner, double mult);
// Runs as an enemy, an arrived world boss or an obstacle, every step: while the hero's beam
// is on and x lies within the caller's radius R of the hero's, the caller is in the beam and
// takes one pulse of oHero.laserdmg every 0.2 s of game time.
void laser_damage(double x, double y, double R, double& hp, double& ldmgpause, double& hitbylaser);
// The critical roll of a hero bullet: the damage after it and the critical mark (0, 1 or 2).
double roll_critical(double dmg, double& critical);
// "-" and the short form of a randomised damage, as the floating numbers show it.
std::string damage_text(double dmg);
