#pragma once
// The hero: the body the player steers. This holds what the run control, the pickups and
// the adrenaline rule read and write; the hero's weapons and drawing grow around it.

#include "gameplay/actors/oAlly.hpp"

struct oHero : oAlly {
    static constexpr KindId kind = KindId::oHero;
    double hpmax = 10;
    double firerate = 0;               // fire-rate bonuses, 0..10
    double damage = 1;
    double magnetForce = 0;            // popcorn reach 60 + 18 x magnetForce
    double shieldur = 0, shieldcharge = 0;   // owned shield (s, 0: none) and its charge 0..1
    double laserdmg = 0, lasercharge = 0;    // owned laser (0: none) and its charge 0..1
    double brainformdur = 0, brainformLoading = 0;  // owned brainform (0: none) and its charge
    double brainformScale = 0;
    double healEffect = 0, frbEffect = 0;
    double diryf = 0;              // the body's sway, read by the camera roll
    double basssnd = -1;           // the heavy-hit sound playing, -1 none
    double shieldsnd = -1;         // the shield loop playing, -1 none
    double shieldendsnd = 0;       // the shield-end warning is armed
    int engineEmitter = -1;        // the jet hum
    void create() override;
    void end_step() override;      // applies hsped and keeps the hero on the road
    void alarm(int k) override;    // alarm 0: the gamepad's motors stop
};
