#pragma once
// The formation reward text, and the plain makers of the floating texts (the damage
// number itself, oDamageText, is one of the effect objects).

#include "core/kinds.hpp"
#include "gameplay/actors/effect_kinds.hpp"  // oDamageText
#include "gameplay/actors/oVtext.hpp"

#include <string>

// The plain creations behind the menus' create_damage_text and create_vtext.
void create_plain_damage_text(double x, double y, double z, const std::string& text, int colourTop, int colourBottom,
                              double size);
void create_plain_vtext(double model, double x, double y, double z);
