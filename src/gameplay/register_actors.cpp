/*
 * Makes the bodies, the hero, shots and effects known to the runtime, lists their fields by name
 * in the registry, and exposes loadout, sound and effect functions as scripts with bounded
 * arguments. register_actors is the entry: it registers the classes, empties the particle store,
 * then runs the field and script helpers. Scripts that need a hero go through small wrappers that
 * look one up at each call, so no pointer to an instance is kept here.
 */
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

namespace {

void register_body_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oPot, z, zm, zt, hsped, vsped, path, side, knockBack, xprev, yprev, dirx, diry, dirxf, diryf,
              dirzf, csy, drawx, drawy, drawz, hp, hpp, damaged, damagePause, hpf, died, ldmgpause, R, reload, pause,
              shootanim, laser, shield, brainform, brainformScale, disrupted, metamorphosis, frb, ally, spawner,
              character_id, model, skin, hat, headsn, eyessn, mouth, drawGuns, gunsAngle, drawPot, drawJet,
              jet_color_up, jet_color_down, jet_color, jet_scale, jet_shift_z, skyfall, skyfallSign, destructionTimer,
              nbullet, nexplosion, mouthsnd, accessn, csx, name);
    RT_FIELDS(reg, oAlly, gunmodel, redrawhp, wounds, blink, disruptedScale, disruptedEndSnd, rolljiggle,
              startPhrase);
}

// Names such as hp, z and drawx are also in the oPot list. This list is bound to oHero, so editing
// one leaves the other as it was.
void register_hero_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oHero, hp, hpp, hpmax, died, damage, rocketreload, rocketdamage, rocketpause, magnetForce,
              shieldur, shield, shieldcharge, laserdmg, laserdur, laser, lasercharge, brainformdur, brainform,
              brainformLoading, firerate, reload, pause, lsc, wounds, skin, model, tex, hat, jet_shift_z, eyessn,
              headsn, redrawhp, damaged, damagePause, disrupted, healEffect, frbEffect, drawx, drawy, drawz, z, vsped,
              brainformScale, shootanim);
}

// oBullet, oMissile and oController get further fields in register_director, and oController also
// in register_developer. Check those lists before adding a name here.
void register_other_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oBullet, my, vsped, hsped, z, damage, fullDamage, damageTxt, critical, disrupt, model, dir, color,
              hp, R, atrigger, analDamageEvent);
    RT_FIELDS(reg, oMissile, my, model, R, sped, dir, z, damage, target, color, st, vsped, pigeonEye);
    RT_FIELDS(reg, oHomingMissile, dm, delay, fullsped, em);
    RT_FIELDS(reg, oDamageText, txt, colorUp, colorDown, size, t, z, scale, alpha, xshift, yshift);
    RT_FIELDS(reg, oExplosion, t, color, earn, smoke, z, model);
    RT_FIELDS(reg, oEffectParticle, z, t, alpha, ps);
    RT_FIELDS(reg, oBRV, z, yp, jet_scale, columnz);
    RT_FIELDS(reg, oController, matesUnlocked, scrshtMode, camdmg, camdmgLong);
}

// Runs a loadout or weapon script as the hero (nothing without one).
void make_shoot_as_hero() {
    // Damage and fire rate are read from the hero at the moment of the call, so the script needs
    // no arguments.
    if (oHero* h = rt::first<oHero>()) make_shoot(*h, h->damage, h->firerate);
}
// Passes the address of the hero's damage, not its value, so setup_homie reaches the field itself.
void setup_homie_as_hero(double character) {
    if (oHero* h = rt::first<oHero>()) setup_homie(*h, character, &h->damage);
}

// An entry without a parameter list takes no arguments. In the others the descriptions stand in
// the order of the function's own parameters.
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
    // The bound on pieces equals the clamp in add_puff, which would drop 9 of 30 pieces.
    // smoke_effect offers no count to its caller.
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
    // The store is a global that outlives a runtime, so it is replaced here by a fresh one: write
    // position 0, no puffs, rows zeroed.
    reset_particle_store();
    register_body_fields(reg);
    register_hero_fields(reg);
    register_other_fields(reg);
    register_scripts(reg);
}
