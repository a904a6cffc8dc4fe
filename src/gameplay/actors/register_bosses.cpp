// The boss kinds for the runtime, and their fields for the runner's inst and inst_set.

#include "gameplay/actors/oBoss.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/director.hpp"
#include "platform/runtime/registry.hpp"

#define BRV_BF(K, f) RT_FIELD(reg, K, f);

void register_bosses(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oBoss>();
    r.register_class<oPyraboss>();
    r.register_class<oPigeonBoss>();
    r.register_class<oSpecialBoss>();
    r.register_class<oBossMother>();
    r.register_class<oBossTumblrBoi>();
    r.register_class<oBossIlluminaptor>();
    r.register_class<oNibiruBoss>();
    boss_ring_request() = &take_boss_ring_request;
    boss_hp_reader() = &boss_hit_points;

    BRV_BF(oBoss, hp) BRV_BF(oBoss, hpp) BRV_BF(oBoss, maxhp) BRV_BF(oBoss, R) BRV_BF(oBoss, z)
    BRV_BF(oBoss, zc) BRV_BF(oBoss, moving) BRV_BF(oBoss, ygo) BRV_BF(oBoss, charge) BRV_BF(oBoss, cycle)
    BRV_BF(oBoss, idle) BRV_BF(oBoss, pauseStart) BRV_BF(oBoss, pauseEnd) BRV_BF(oBoss, chargeStart)
    BRV_BF(oBoss, chargeEnd) BRV_BF(oBoss, firstShoot) BRV_BF(oBoss, dying) BRV_BF(oBoss, xcount)
    BRV_BF(oBoss, damaged) BRV_BF(oBoss, dz) BRV_BF(oBoss, dx) BRV_BF(oBoss, dirs)
    BRV_BF(oBoss, dialogTrigger) BRV_BF(oBoss, surfhp) BRV_BF(oBoss, redrawhp) BRV_BF(oBoss, hpz)
    BRV_BF(oBoss, hpscale) BRV_BF(oBoss, name) BRV_BF(oBoss, hitbylaser) BRV_BF(oBoss, ldmgpause)
    BRV_BF(oBoss, analDeathEvent) BRV_BF(oBoss, imboss)
    BRV_BF(oPyraboss, c1) BRV_BF(oPyraboss, c2) BRV_BF(oPyraboss, c3) BRV_BF(oPyraboss, aim)
    BRV_BF(oPyraboss, edz) BRV_BF(oPyraboss, pause) BRV_BF(oPyraboss, herohit) BRV_BF(oPyraboss, laserstart)
    BRV_BF(oPyraboss, sc)
    BRV_BF(oPigeonBoss, leyer) BRV_BF(oPigeonBoss, reyer) BRV_BF(oPigeonBoss, glassesr) BRV_BF(oPigeonBoss, shot)
    BRV_BF(oPigeonBoss, snd) BRV_BF(oPigeonBoss, eyeDamage)
    BRV_BF(oSpecialBoss, xto) BRV_BF(oSpecialBoss, zc) BRV_BF(oSpecialBoss, maxhp) BRV_BF(oSpecialBoss, gunmodel)
    BRV_BF(oSpecialBoss, firerate) BRV_BF(oSpecialBoss, damage) BRV_BF(oSpecialBoss, recharge)
    BRV_BF(oSpecialBoss, shotsFired) BRV_BF(oSpecialBoss, surfhp) BRV_BF(oSpecialBoss, redrawhp)
    BRV_BF(oSpecialBoss, hpscale) BRV_BF(oSpecialBoss, ystart) BRV_BF(oSpecialBoss, maskTime)
    BRV_BF(oSpecialBoss, blink)
    BRV_BF(oNibiruBoss, dialogTrigger) BRV_BF(oNibiruBoss, z) BRV_BF(oNibiruBoss, dialogxp)
    BRV_BF(oNibiruBoss, dialogyp)

}
