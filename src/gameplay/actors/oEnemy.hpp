#pragma once
// The common enemy and the kinds that fly only in formations. Every enemy (single kinds and
// story bosses included) is an oEnemy: path following, leaving the road, laser and contact
// damage, death with its rewards, separation from obstacles and other enemies, and the
// formation bookkeeping when it goes.

#include "gameplay/actors/oPot.hpp"

struct oEnemy : oPot {
    static constexpr KindId kind = KindId::oEnemy;
    double basehp = 2, maxhp = 2;
    double pathSpeed = 3;
    double pathl = 0;
    double hpz = 0;
    double atrigger = 1;
    double hitbylaser = 0;
    double shootonce = 0;
    double analCreateEvent = 2, analDamageEvent = 1;
    double rot = 0;              // heading, degrees (a melee enemy's shadow swings with it)
    // --- fields read by the transparent pass ---
    double sc = 0;               // beam width this frame
    double herohit = 0;          // its beam reaches the hero

    void create() override;      // oPot::create() first, then the common fields and the carrier draw
    void destroy() override;     // formation bookkeeping, carrier list, progress, count counter
    void step() override;        // oPot::step() first, then path, laser, contact and death
    void end_step() override;    // separation, then oPot::end_step(), then the hit shake

    // A kind that sets its own basehp recomputes its hit points with this.
    void set_basehp(double b);
    // In normal play, a standing pathless enemy out of the hero's reach flies on to leave the road.
    void leave_if_out_of_reach();
    // Rewards, the carrier's bonus, the puff; then the enemy is destroyed.
    void die();
};

struct oEnemyTank : oEnemy {
    static constexpr KindId kind = KindId::oEnemyTank;
    void create() override;
};

struct oEnemyFast : oEnemy {
    static constexpr KindId kind = KindId::oEnemyFast;
    void create() override;
};

struct oEnemyShooter : oEnemy {
    static constexpr KindId kind = KindId::oEnemyShooter;
    void create() override;
    void step() override;        // oEnemy::step() first, then the shot every 2 s of normal play
};

// The popcorn of a kill: the kind's cost shared out over the level's budget, a fifth of it
// (1 / (1 + 5)) for a formation member, doubled per copy of Popcorn x2. Before random_float.
double enemy_popcorn_share(double cost, bool member, double spointsfull, double x2copies);
// The loss a ramming enemy deals at a level: 0.5 at level 1, 0.1 more per level, 1 from level 6.
double enemy_contact_loss(double level);
