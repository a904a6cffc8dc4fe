#pragma once
// The formation reward text, and the plain makers of the floating texts (the damage
// number itself, oDamageText, is one of the effect objects).

#include "core/kinds.hpp"
#include "gameplay/actors/effect_kinds.hpp"  // oDamageText

#include <string>

// The formation reward text that flies from where the formation fell.
struct oVtext : rt::Instance {
    static constexpr KindId kind = KindId::oVtext;
    double z = 0;
    double xs = 0, ys = 0, zs = 0;  // start point
    double m = 0;                   // the creator's model argument; nothing reads it
    // --- fields read by the opaque pass ---
    double model = -1;              // the word's model slot
    double s = 1;                   // size
    double zsh = 0, xsh = 0;        // wobble turns, degrees
};

// The plain creations behind the menus' create_damage_text and create_vtext.
void create_plain_damage_text(double x, double y, double z, const std::string& text, int colourTop, int colourBottom,
                              double size);
void create_plain_vtext(double model, double x, double y, double z);
