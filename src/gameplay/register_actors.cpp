#include "gameplay/register_actors.hpp"
#include "core/script_args.hpp"

#include "core/hooks.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/particle_store.hpp"

// One RT_FIELD per name: FIELDS(reg, Kind, a, b, c).
#define BRV_F1(reg, K, f) RT_FIELD(reg, K, f);
#define BRV_FIELDS_2(reg, K, a, b) BRV_F1(reg, K, a) BRV_F1(reg, K, b)
#define BRV_FIELDS_4(reg, K, a, b, c, d) BRV_FIELDS_2(reg, K, a, b) BRV_FIELDS_2(reg, K, c, d)
#define BRV_FIELDS_8(reg, K, a, b, c, d, e, f, g, h) BRV_FIELDS_4(reg, K, a, b, c, d) BRV_FIELDS_4(reg, K, e, f, g, h)

namespace {

void register_body_fields(rt::Registry& reg) {
    BRV_FIELDS_8(reg, oPot, z, zm, zt, hsped, vsped, path, side, knockBack)
    BRV_FIELDS_8(reg, oPot, xprev, yprev, dirx, diry, dirxf, diryf, dirzf, csy)
    BRV_FIELDS_8(reg, oPot, drawx, drawy, drawz, hp, hpp, damaged, damagePause, hpf)
    BRV_FIELDS_8(reg, oPot, died, ldmgpause, R, reload, pause, shootanim, laser, shield)
    BRV_FIELDS_8(reg, oPot, brainform, brainformScale, disrupted, metamorphosis, frb, ally, spawner, character_id)
    BRV_FIELDS_8(reg, oPot, model, skin, hat, headsn, eyessn, mouth, drawGuns, gunsAngle)
    BRV_FIELDS_8(reg, oPot, drawPot, drawJet, jet_color_up, jet_color_down, jet_color, jet_scale, jet_shift_z, skyfall)
    BRV_FIELDS_8(reg, oPot, skyfallSign, destructionTimer, nbullet, nexplosion, mouthsnd, accessn, csx, name)
    BRV_FIELDS_8(reg, oAlly, gunmodel, redrawhp, wounds, blink, disruptedScale, disruptedEndSnd, rolljiggle, startPhrase)
}

void register_hero_fields(rt::Registry& reg) {
    BRV_FIELDS_8(reg, oHero, hp, hpp, hpmax, died, damage, rocketreload, rocketdamage, rocketpause)
    BRV_FIELDS_8(reg, oHero, magnetForce, shieldur, shield, shieldcharge, laserdmg, laserdur, laser, lasercharge)
    BRV_FIELDS_8(reg, oHero, brainformdur, brainform, brainformLoading, firerate, reload, pause, lsc, wounds)
    BRV_FIELDS_8(reg, oHero, skin, model, tex, hat, jet_shift_z, eyessn, headsn, redrawhp)
    BRV_FIELDS_8(reg, oHero, damaged, damagePause, disrupted, healEffect, frbEffect, drawx, drawy, drawz)
    BRV_FIELDS_4(reg, oHero, z, vsped, brainformScale, shootanim)
}

void register_other_fields(rt::Registry& reg) {
    BRV_FIELDS_8(reg, oBullet, my, vsped, hsped, z, damage, fullDamage, damageTxt, critical)
    BRV_FIELDS_8(reg, oBullet, disrupt, model, dir, color, hp, R, atrigger, analDamageEvent)
    BRV_FIELDS_8(reg, oMissile, my, model, R, sped, dir, z, damage, target)
    BRV_FIELDS_4(reg, oMissile, color, st, vsped, pigeonEye)
    BRV_FIELDS_4(reg, oHomingMissile, dm, delay, fullsped, em)
    BRV_FIELDS_8(reg, oDamageText, txt, colorUp, colorDown, size, t, z, scale, alpha)
    BRV_FIELDS_2(reg, oDamageText, xshift, yshift)
    BRV_FIELDS_4(reg, oExplosion, t, color, earn, smoke)
    BRV_FIELDS_2(reg, oExplosion, z, model)
    BRV_FIELDS_4(reg, oEffectParticle, z, t, alpha, ps)
    BRV_FIELDS_4(reg, oBRV, z, yp, jet_scale, columnz)
    BRV_FIELDS_8(reg, oController, adrenaline, matesUnlocked, play, normalPlay, endOfLevel, dialog, boss, intro)
    BRV_FIELDS_8(reg, oController, introsin, achargeused, swipeup, swipedown, scrshtMode, jolt, camdmg, camdmgLong)
    BRV_FIELDS_4(reg, oController, playfc, explosions, rewarded, abilitiesList)
}

// Runs a loadout or weapon script as the hero (nothing without one).
void make_shoot_as_hero() {
    if (oHero* h = rt::first<oHero>()) make_shoot(*h, h->damage, h->firerate);
}
void setup_homie_as_hero(double character) {
    if (oHero* h = rt::first<oHero>()) setup_homie(*h, character, &h->damage);
}

void register_scripts(rt::Registry& reg) {
    reg.add_script("update_player_upgrades", &update_player_upgrades);
    reg.add_script("calc_hp", &calc_hp);
    reg.add_script("calc_mates_unlocked", &calc_mates_unlocked);
    reg.add_script("change_skin", &change_skin, {arg::row(16), arg::truth()});
    reg.add_script("setup_homie", &setup_homie_as_hero, {arg::whole(-1, 63)});
    reg.add_script("make_shoot", &make_shoot_as_hero);
    const rt::Param at = arg::coordinate();
    reg.add_script("play_nice_sound", &play_nice_sound, {arg::sound(), arg::truth(), at});
    reg.add_script("play_nice_sound_slomo", &play_nice_sound_slomo, {arg::sound(), arg::truth(), at});
    reg.add_script("laugh_short", &laugh_short);
    reg.add_script("laugh_long", &laugh_long);
    // An effect writes one particle row a piece: at most the particle store.
    const rt::Param pieces = arg::count(ParticleStore::MAX_PUFF), radius = arg::number(0, arg::WORLD_REACH);
    reg.add_script("poof_effect", &poof_effect, {at, at, at, radius, pieces, arg::whole(0, 3)});
    reg.add_script("smoke_effect", &smoke_effect, {at, at, at, arg::number(0, 1)});
}

}  // namespace

void register_actors(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oPot>();
    r.register_class<oAlly>();
    r.register_class<oHero>();
    r.register_class<oBullet>();
    r.register_class<oMissile>();
    r.register_class<oHomingMissile>();
    r.register_class<oDamageText>();
    r.register_class<oExplosion>();
    r.register_class<oEffectParticle>();
    r.register_class<oSeizure>();
    r.register_class<oBRV>();
    reset_particle_store();
    register_body_fields(reg);
    register_hero_fields(reg);
    register_other_fields(reg);
    register_scripts(reg);
}
