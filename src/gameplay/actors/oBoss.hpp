#pragma once
// The bosses that end the levels. World bosses (oBoss and its two kinds) are no pots: they
// arrive from the sky or along the ice tunnel, run an attack clock, judge their own losses and
// pay the level when they die. Story bosses (oSpecialBoss and its three kinds) are enemy
// bodies dressed as characters of the story. The level-50 planet only starts the last dialog.

#include "assets/names.hpp"
#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"
#include "gameplay/actors/oEnemy.hpp"

#include <array>

namespace rt {
class Registry;
}

struct oBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oBoss;
    double maxhp = 1;
    double zc = 0;             // arrival progress 0..1; the boss fights only at exactly 1
    double moving = 1;         // 1 arriving or present, -1 retreating
    double ygo = 1000;         // where the tunnel arrival ends and a tunnel retreat starts
    double charge = 0;         // the attack clock, game seconds 0..cycle
    double cycle = 4, idle = 0, pauseStart = 0, pauseEnd = 0, chargeStart = 0, chargeEnd = 0;
    double firstShoot = 0;     // the charge window runs at half speed
    double dying = 0, xcount = 0;
    double damaged = 0;        // hit flash, decays while drawn
    double dz = 0, dx = 0, dirs = 10;
    double dialogTrigger = 1;  // the level's boss dialog is still to start
    double surfhp = -1;        // 512 x 256 ring picture, -1 until drawn
    double redrawhp = 1;
    double hpz = 0;
    double hpscale = 1;        // the ring's radius factor: 1 world bosses, 0.5 story bosses
    double hitbylaser = 0, ldmgpause = 0;
    double analDeathEvent = 0;

    void create() override;    // the common fields; each kind then sets its clock and looks
    void destroy() override;   // frees the ring picture, leaves a heal bonus
    void step() override;      // arrival, clock, gating, obstacles, retreat, death sequence
    void draw() override;      // the kind's picture at this frame's flash, then the flash's decay

    // The hit flash scale of this drawn frame; advances the flash by one drawn frame.
    double flash_frame();

private:
    void advance_clock();
    void place_on_arrival_path(bool tunnel);
    void judge_hit_points();
    void death_step();
    void finish_death();
};

struct oPyraboss : oBoss {
    static constexpr KindId kind = KindId::oPyraboss;
    double c1 = 0.5, c2 = 2.5, c3 = 4;
    double aim = -1;           // beam direction in degrees, -1 unset
    double edz = 0;            // where the eye looks
    double pause = 0;          // seconds to the next beam hit
    double herohit = 0, laserstart = 0;
    double sc = 1;             // beam width factor
    void create() override;
    void step() override;      // oBoss::step() first, then the eye, the aim and the beam
    void draw() override;      // the beam's narrowing, then oBoss's picture and flash
};

struct oPigeonBoss : oBoss {
    static constexpr KindId kind = KindId::oPigeonBoss;
    std::array<double, 7> c{2, 2.5, 2.6, 3, 3.5, 3.7, 4};
    double leyer = 0, reyer = 0;   // tilt of each eye, degrees
    std::array<double, 3> leyear{}, reyear{};  // each eye's world position, as last drawn
    double glassesr = 0;
    double shot = 0;               // the eyes of this cycle have flown
    double snd = -1;               // the last coo
    double eyeDamage = 3;
    void create() override;
    void step() override;      // oBoss::step() first, then the coo and the eyes
    void draw() override;      // the eyes' positions and the glasses, then oBoss's picture and flash
    void fire_eyes();
};

// A boss of a story level: dressed from the cast, it waits off the road until its dialog
// drops it in, then fires volleys like a mate until it dies.
struct oSpecialBoss : oEnemy {
    static constexpr KindId kind = KindId::oSpecialBoss;
    double xto = 1000;         // target x; off the road at creation
    double zc = 1;             // counts as arrived for the hero's bullets
    double gunmodel = mdl::mdlBanana, firerate = 1, damage = 1;
    double recharge = 0, shotsFired = 0;
    double surfhp = -1, redrawhp = 0, hpscale = 0.5;
    double blink = 0, blinkt = 4;
    double ystart = 700;
    void create() override;    // the common enemy creation first, then the boss's own fields
    void destroy() override;   // the end: pays the level only when it was killed
    void step() override;      // the hit rule, the laser, the dialog's x and the volleys
};
struct oBossMother : oSpecialBoss {
    static constexpr KindId kind = KindId::oBossMother;
    void create() override;
};
struct oBossTumblrBoi : oSpecialBoss {
    static constexpr KindId kind = KindId::oBossTumblrBoi;
    void create() override;
};
struct oBossIlluminaptor : oSpecialBoss {
    static constexpr KindId kind = KindId::oBossIlluminaptor;
    void create() override;
    void step() override;      // oSpecialBoss::step() first, then the mask's slide
};

// The sky object of level 50: no fight, only the last dialog once the budget is spent.
struct oNibiruBoss : rt::Instance, DialogFields {
    static constexpr KindId kind = KindId::oNibiruBoss;
    double dialogTrigger = 1;
    void create() override;
    void destroy() override;   // the director may make another
    void step() override;      // the dialog once the spawn budget is spent
    void draw() override;      // the arc across the sky by the day clock (draws nothing)
};

// What a projectile needs of the level's boss: where it is, how big, whether it has arrived,
// and its hit points to lower. Empty (hp null) when there is no boss on the road.
struct BossTarget {
    rt::Instance* inst = nullptr;
    double* hp = nullptr;
    double R = 0, zc = 0, z = 0;
    explicit operator bool() const { return hp != nullptr; }
};
BossTarget boss_target();
// Creates the level's boss of the given kind number at (x, y); returns its id (0 on failure).
double create_level_boss(double kind, double x, double y);

// World-boss hit points at level: 250 x enemyhpm, half on level 1, a tenth more per level,
// full from level 6.
double world_boss_hp(double level, double enemyhpm);
// The attack clock's speed factor at charge (game step ft): 1, faster in the pause window by
// maxhp / hp but never past its end by more than 0.01 ft, half in the charge window with
// firstShoot.
double boss_clock_factor(const oBoss& b, double ft);

// The level boss asks for its ring (redrawhp): true once per request, which it clears.
bool take_boss_ring_request(rt::Instance& boss);
// The hit points of a boss of either family (1 for anything else).
double boss_hit_points(rt::Instance& boss);

void register_bosses(rt::Runtime& r, rt::Registry& reg);
