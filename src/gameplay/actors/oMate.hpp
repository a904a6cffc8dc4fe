#pragma once
// A mate: a companion character that joins from a mate bonus, flies ahead of the hero, aims
// at enemies with lead and fires the hero's volley. The dialog player also uses it as the
// body of friendly characters (ai 0: no fighting).

#include "gameplay/actors/oAlly.hpp"

struct oMate : oAlly {
    static constexpr KindId kind = KindId::oMate;
    double hpmax = 10;
    double firerate = 5;      // fixed fire-rate level
    double damage = 1;        // per bullet; setup_homie sets the mate's own
    double hspedmax = 4;      // top side speed, per tick
    double pamp = 200;        // half width of the road
    double ai = 1;            // 1: steers and fires; 0: stays where a dialog puts it

    void create() override;    // oAlly::create() first, then the mate's start values
    void step() override;      // oAlly::step() first: fighting, spacing, fire, death
    void end_step() override;  // oAlly::end_step() first; in the lab it is pushed past the camera
    void destroy() override;   // frees its ring picture

private:
    double hpWas = 10;         // hit points at the last step, to ask for a ring redraw
    bool fight(bool& fire);    // the depth, aim and steering of one step; false outside play
    void keep_spacing();
};

// The aim point of a mate at (mx, my) against an enemy at (ex, ey) that moved dx in the last
// step: its x ahead by the ticks a bullet (20 a tick) needs, within the road's half width.
double mate_aim(double ex, double ey, double dx, double my, double pamp);
