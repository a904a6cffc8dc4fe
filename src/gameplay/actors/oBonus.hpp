#pragma once
// A bonus lying on the road: fire rate, laser charge, shield charge, heal, or a mate. It acts
// when the hero touches it, swells and vanishes.

#include "core/kinds.hpp"

constexpr double BONUS_FIRE_RATE = 0;
constexpr double BONUS_LASER = 1;
constexpr double BONUS_SHIELD = 2;
constexpr double BONUS_HEAL = 3;
constexpr double BONUS_MATE = 4;
constexpr double BONUS_SONIC = 5;  // never placed; picking one does nothing

struct oHero;

struct oBonus : rt::Instance {
    static constexpr KindId kind = KindId::oBonus;
    double type = 0;               // the bonus kind
    double mate = 0;               // for a mate bonus, the mate's row of matesArray
    double z = 40;
    double R = 20;
    double picked = 0, pickeds = 0;  // pickup animation 0..0.5 and its eased value
    double s = 1, ss = 1.05;         // drawn size of the icon and of the second ring
    double shieldx = 0, shieldy = 0, shieldz = 0;  // ring spin, degrees
    double frTex = 0, col = 0;       // ring texture frame and glow colour

    void step() override;
    void destroy() override;  // its entry leaves bonuslist

private:
    void act(oHero& hero);
};
