#pragma once
// The abilities won at the roulette for one level, and the adrenaline slow motion: charges
// given by the ADRENALINE upgrade, spent by themselves when a collision threatens the hero.

#include "core/kinds.hpp"

#include <array>

struct oController;
struct oHero;

constexpr int ABILITIES = 11;        // ids 0..10 come out of the roulette
constexpr int ABILITY_SLOTS = 12;    // abilityStackable's length (id 11 is never drawn)

// Draws three ids into oController.abilitiesListSpin (only 0, 4, 7 and 9 may repeat) and
// opens the roulette.
void choose_abilities();
// Copies of ability id in oController.abilitiesList; 0 when not held or without a controller.
double has_ability(double id);
// Runs as the hero: raises its shield for shieldur seconds with its start sound and loop.
void start_shield();

// What the threat test reads of one watched instance.
struct ThreatView {
    double x = 0, y = 0, xprev = 0, yprev = 0;
    double R = 0, hp = 0, vsped = 0;
    bool armed = false;  // the instance's own atrigger flag
};
using ThreatReader = bool (*)(const rt::Instance&, ThreatView&);
// The reader for the instances of one watched kind (and its descendants). The kind's owner
// installs it once its class and every descendant's class derive from one C++ type; until
// then the kind's instances are passed over.
void set_threat_reader(KindId kind, ThreatReader reader);
void clear_threat_readers();
template <class T>
void watch_threats() {
    set_threat_reader(T::kind, [](const rt::Instance& i, ThreatView& v) {
        const T& t = static_cast<const T&>(i);
        v = {t.x, t.y, t.xprevious, t.yprevious, t.R, t.hp, t.vsped, t.atrigger != 0};
        return true;
    });
}

// 1 when the watched instance will strike the hero within 30 ticks on this frame's motion.
// T is the frame's game step; a held frame (T = 0) counts as no motion.
bool is_threat(const ThreatView& v, const oHero& hero, double fspeed, double T);

// Asks the boss whether its ring wants redrawing, clearing the request. The bosses' owner
// installs it; while it is null no boss ring is redrawn.
using BossRingRequest = bool (*)(rt::Instance& boss);
BossRingRequest& boss_ring_request();

// The controller's draw begin before the scene lights (the adrenaline rule, the rings, the
// lab monitor), and the per-step slow-motion look flags.
void slow_motion_draw_begin();
void adrenaline_look_step();

// The adrenaline rule of the controller's draw begin: episodes, charges, SLOMO and the zoom.
void adrenaline_rule(oController& c);
// The rest of the draw begin after it: the HP rings and the boss ring (the lab monitor
// follows, gameplay/lab_values.hpp).
void ring_pictures(oController& c);
