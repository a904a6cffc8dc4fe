#pragma once
// The hero: the body the player steers. This holds what the run control reads and writes;
// the hero's weapons, charges and drawing grow around it.

#include "gameplay/actors/oAlly.hpp"

struct oHero : oAlly {
    static constexpr KindId kind = KindId::oHero;
    double hpmax = 1;
    double brainformLoading = 0;   // charge 0..1
    double shieldur = 0, laserdmg = 0;                   // owned shield and laser (0: none)
    double brainformdur = 0;
    double shieldScale = 0;        // eased size of the running shield
    double firerate = 0;
    double basssnd = -1;           // the heavy-hit sound playing, -1 none
    double shieldsnd = -1;         // the shield loop playing, -1 none
    int engineEmitter = -1;        // the jet hum
    oHero() { hp = hpp = 1; }
    void create() override;
    void end_step() override;      // applies hsped and keeps the hero on the road
    void alarm(int k) override;    // alarm 0: the gamepad's motors stop
};
