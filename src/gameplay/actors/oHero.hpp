#pragma once
// The hero: the body the player steers. This holds what the run control reads and writes;
// the hero's weapons, charges and drawing grow around it.

#include "core/kinds.hpp"

struct oHero : rt::Instance {
    static constexpr KindId kind = KindId::oHero;
    double hsped = 0, vsped = 0;   // sideways and forward speed, world units per tick
    double died = 0;
    double hp = 1, hpp = 1, hpmax = 1;
    double shield = 0, laser = 0, brainformLoading = 0;  // charges 0..1
    double shieldur = 0, laserdmg = 0;                   // owned shield and laser (0: none)
    double brainform = 0, brainformdur = 0, brainformScale = 0;
    double firerate = 0;
    double wounds = -1, headsn = 0;
    double diryf = 0;              // the body's sway, read by the camera roll
    double disrupted = 0;
    double basssnd = -1;           // the heavy-hit sound playing, -1 none
    double shieldsnd = -1;         // the shield loop playing, -1 none
    double redrawhp = 0;           // the health ring wants redrawing
    int engineEmitter = -1;        // the jet hum
    double skin = 0;               // the worn pot
    double hat = -1;               // hat model slot, -1 none
    double rolljiggle = 0;         // shake 0..1
    double drawPot = 1, drawJet = 1;  // 0 hides the pot or the jet
    void create() override;
    void end_step() override;      // applies hsped and keeps the hero on the road
    void alarm(int k) override;    // alarm 0: the gamepad's motors stop
};
