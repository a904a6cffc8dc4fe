#pragma once
// Popcorn, the soft currency, and golden corn, the boss's reward. Pieces burst out of what
// dies, bounce along the road and fly to the hero once it comes near.

#include "core/kinds.hpp"

struct oController;
struct oHero;

struct oPopcorn : rt::Instance {
    static constexpr KindId kind = KindId::oPopcorn;
    double value = 0;              // popcorn the piece is worth
    double z = 0, vsped = 0;       // height and upward speed
    double hsped = 0, dsped = 0;   // speed across; own depth speed (the road's is taken off)
    double w = 12;                 // half size, for bounces and walls
    double zf = 0;                 // floor height
    double mz = 1;                 // gravity factor
    double rot = 0, tex = 0;       // sprite angle and frame
    double suck = 0, suckf = 0;    // flying to the hero, and the flight's progress 0..0.9
    double xp = 0, yp = 0, zp = 0; // where the flight began
    double cheese = 0;             // 1 for golden corn
    double lz = 0;                 // golden corn's float height

    void create() override;
    void step() override;

protected:
    virtual void collected(oHero& hero);  // the piece reached the hero
    void free_flight(const oController* c);
};

struct oGoldenCorn : oPopcorn {
    static constexpr KindId kind = KindId::oGoldenCorn;
    void create() override;        // oPopcorn::create() first: cheese, half gravity, float height
    void destroy() override;       // the counter bump; the last one on the road ends the level

protected:
    void collected(oHero& hero) override;
};

// Runs as the instance that bursts, at its position: n pieces (times the developer
// multiplier), each at least at height 50, thrown up and about.
void create_popcorn(double n, double x, double y, double z);
// The most pieces one burst creates (a call asks for at most MAX_POPCORN_BURST).
constexpr double MAX_POPCORN_BURST = 1000;
constexpr double MAX_POPCORN_PIECES = 10000;

// The charges one collected piece gives the hero at game step T (nothing while corned).
void charge_from_popcorn(oHero& hero, const oController* c, double T);
