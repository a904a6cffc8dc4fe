/*
 * Makes the two floating texts: each maker creates an instance at the point, gives up silently if
 * the cast yields null, and otherwise fills in the fields that instance is drawn from.
 */
#include "gameplay/actors/oDamageText.hpp"

void create_damage_text(double x, double y, double z, const std::string& text, int colourTop, int colourBottom,
                        double size) {
    auto* t = rt::cast<oDamageText>(rt::runtime().create(x, y, rt::kind_of<oDamageText>()));
    if (!t) return;
    t->z = z;
    t->txt = text;
    t->colorUp = colourTop;
    t->colorDown = colourBottom;
    t->size = size;
}

void create_vtext(double model, double x, double y, double z) {
    auto* t = rt::cast<oVtext>(rt::runtime().create(x, y, rt::kind_of<oVtext>()));
    if (!t) return;
    t->z = z;
    t->xs = x;
    t->ys = y;
    t->zs = z;
    t->m = model;
}
