// The boss kinds for the runtime, and their fields for the runner's inst and inst_set.

#include "gameplay/actors/oBoss.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/director.hpp"
#include "platform/runtime/registry.hpp"

// Registers the boss classes and lists by name the fields that can be reached from outside; each
// name in a list must be a member of that class.
void register_bosses(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oBoss>();
    r.register_class<oPyraboss>();
    r.register_class<oPigeonBoss>();
    r.register_class<oSpecialBoss>();
    r.register_class<oBossMother>();
    r.register_class<oBossTumblrBoi>();
    r.register_class<oBossIlluminaptor>();
    r.register_class<oNibiruBoss>();
    // These two accessors return references to function pointers, so they are filled here, before
    // anything calls through them.
    boss_ring_request() = &take_boss_ring_request;
    boss_hp_reader() = &boss_hit_points;
    RT_FIELDS(reg, oBoss, hp, hpp, maxhp, R, z, zc, moving, ygo, charge, cycle, idle, pauseStart, pauseEnd,
              chargeStart, chargeEnd, firstShoot, dying, xcount, damaged, dz, dx, dirs, dialogTrigger, surfhp,
              redrawhp, hpz, hpscale, name, hitbylaser, ldmgpause, analDeathEvent, imboss);
    RT_FIELDS(reg, oPyraboss, c1, c2, c3, aim, edz, pause, herohit, laserstart, sc);
    RT_FIELDS(reg, oPigeonBoss, leyer, reyer, glassesr, shot, snd, eyeDamage);
    // oSpecialBoss builds on oEnemy, so zc, maxhp and the health bar fields are listed again for
    // it.
    RT_FIELDS(reg, oSpecialBoss, xto, zc, maxhp, gunmodel, firerate, damage, recharge, shotsFired, surfhp, redrawhp,
              hpscale, ystart, maskTime, blink);
    RT_FIELDS(reg, oNibiruBoss, dialogTrigger, z, dialogxp, dialogyp);
}
