#pragma once
// The player's character. Created once by the run controller at (0, 150), it lives for the
// whole launch: it stands in the menus and flies at its rest depth in play while the run
// controller steers it. Its own rules: the level cut of losses, death and return, the guns,
// diagonals, rockets, laser, shield and brainform, wounds, heals and the engine hum.

#include "gameplay/actors/oAlly.hpp"

struct oHero : oAlly {
    static constexpr KindId kind = KindId::oHero;

    double hpmax = 10;
    double firerate = 0;
    double damage = 0;
    double rocketreload = 0, rocketdamage = 0, rocketpause = 0;
    double magnetForce = 0;
    double shieldur = 0, shieldcharge = 0;
    double laserdmg = 0, laserdur = 3, lasercharge = 0;
    double brainformdur = 6, brainformLoading = 0;
    double brainformDialog = 0, brainformLoadingDir = 0;
    double shieldx = 0, shieldy = 0, shieldz = 0, shieldScale = 0;
    double lsc = 0;
    double healEffect = 0, frbEffect = 0;
    double basssnd = -1, lasersnd = -1, shieldsnd = -1, cautionSound = -1;
    double shieldendsnd = 0;
    double rem = -1, engineSound = -1;  // the engine emitter and its looped hum
    double tex = -1;
    std::array<double, 9> v8xar{0, 8, 8, 8, 0, -8, -8, -8, 0};
    std::array<double, 9> v8zar{8, 8, 0, -8, -8, -8, 0, 8, 8};
    std::array<double, 9> v8xtar{}, v8ztar{};

    void create() override;      // oAlly::create() first; upgrades, hit points, pot, jet colours, engine
    void destroy() override;     // frees the engine emitter
    void step() override;        // the level cut, then oAlly::step(), then the hero's own steps
    void alarm(int k) override;  // 0: the pad's vibration stops
    void end_step() override;    // oAlly::end_step() first: forward pitch, beam shake, stand-aside
    void draw() override;        // the hit flash and the laser's timer, sounds and width

    // The level cut of a loss and the heal text, before the body's hit rule.
    void damage_rule();

private:
    void after_body_step();
    void step_dead();
    void step_alive();
    void step_weapons();
    void step_brainform();
    void step_engine();
    void fire_rocket();
};

// The cut of a loss: 0.5 at level 1 up to 1 from level 6, halved when the uncut hit points
// are at or below 20 % of the maximum.
double hero_loss_factor(double level, double uncut_hp, double hpmax);
// The death's puff, pop, long laugh and silenced engine.
void hero_death_effects(oHero& hero);
// Run as the hero's health ring is redrawn: the wound stage and the hurt head follow the
// hit points.
void set_hero_wounds(oHero& h);
// The wound stage of a hit-point ratio: -1 at full, 0 from 90 %, ... 8 below 20 %.
double hero_wounds(double hp, double hpmax);
