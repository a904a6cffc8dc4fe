#pragma once
// The formation reward text, and the makers of the floating texts (the damage
// number itself, oDamageText, is one of the effect objects).

#include "core/kinds.hpp"
#include "gameplay/actors/effect_kinds.hpp"  // oDamageText
#include "gameplay/actors/oVtext.hpp"

#include <string>

// One floating damage text at a point, its two colours top and bottom, at a size.
void create_damage_text(double x, double y, double z, const std::string& text, int colourTop, int colourBottom,
                        double size);
// The formation reward text of a reward model at a point.
void create_vtext(double model, double x, double y, double z);
