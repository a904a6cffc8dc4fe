/*
 * Helpers for boss fights: checking the hero, scattering the reward, reading a world's time stamp,
 * releasing the HP surface, ending the fight and setting up the boss's dialog voice.
 */
#include "gameplay/actors/boss_common.hpp"

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/save.hpp"
#include "gameplay/actors/dialog_fields.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/random.hpp"

bool hero_is_alive() {
    const oHero* h = rt::first<oHero>();
    return h && h->died == 0;
}

void throw_golden_corn(double x, double y) {
    for (int i = 0; i < BOSS_GOLDEN_CORN; ++i) {
        auto* g = rt::create<oGoldenCorn>(x, y);
        if (!g) continue;
        g->z = 50;
        g->vsped = sys::random(6);
        g->hsped = sys::random_range(-6, 6);
        // The random spread is centred on global.fspeed: at a speed of 10, dsped falls between 4
        // and 16.
        g->dsped = sys::random_range(-6, 6) + global.fspeed;
    }
}

double world_stamp(double world) {
    const auto w = static_cast<std::size_t>(world);
    if (world < 0 || w >= global.SECURE_LAST_TIME_WORLDS.size()) return sys::never_time();
    return global.SECURE_LAST_TIME_WORLDS[w];
}

void free_boss_hp_surface(double& surfhp) {
    if (surfhp >= 0 && gfx::surface_exists(to_int(surfhp))) gfx::surface_free(to_int(surfhp));
    // Resetting the caller's handle to -1 makes a repeated call harmless and keeps a freed surface
    // from being used again.
    surfhp = -1;
}

void close_boss_fight(oController* c) {
    if (c) {
        c->boss = 0;
        c->bosstime = 0;
    }
    // Saves even when there is no controller to reset.
    save();
}

void speak_as_boss(DialogFields& d) {
    d.name = "BOSS";
    d.voicePitch = 0.7;
    // Holds the global's address, so later changes to that global are seen through it.
    d.voiceSample = &global.dialogVoiceMale;
    d.dialogHue = 0.33;
    d.dialogNameCol = 200;
}
