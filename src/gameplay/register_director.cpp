#include "gameplay/register_director.hpp"
#include "core/script_args.hpp"

#include "core/globals.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oPot.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/oSpawner.hpp"

#define BRV_DF(K, f) RT_FIELD(reg, K, f)

namespace {

// The most members a formation called from outside may have (the director sends 5 to 7).
constexpr double MAX_STACK = 100;

void register_controller_fields(rt::Registry& reg) {
#define CF(f) BRV_DF(oController, f)
    CF(spawnpause); CF(obstaclesTime); CF(lastSpawned); CF(lastSpawnedType); CF(stacktype); CF(stack);
    CF(stackpath); CF(stackside); CF(stacksky); CF(stackdt); CF(nibiruBoss); CF(popcornLeft); CF(palmspawn);
    CF(obstaclespawn); CF(dolphinspawn); CF(meat); CF(bonuslist); CF(frblist); CF(spoints); CF(slevel);
    CF(etstack); CF(etsingle); CF(bossType); CF(specialBoss); CF(obstacle); CF(bonusColors); CF(bonusFrTex);
    CF(bonusColorsMate); CF(mateBonusFrTex); CF(bossPercent); CF(bossPercentString); CF(overMaxLvl);
    CF(bulletlari); CF(explari); CF(explosions); CF(devAccuracy);
#undef CF
    reg.add_field(rt::kind_of<oController>(), "spawnersmap", [](const rt::Instance& i) {
        nlohmann::json j = nlohmann::json::object();
        for (const auto& [k, v] : static_cast<const oController&>(i).spawnersmap) j[std::to_string(static_cast<long long>(k))] = v;
        return j;
    });
}

void register_kind_fields(rt::Registry& reg) {
#define EF(f) BRV_DF(oEnemy, f)
    EF(basehp); EF(maxhp); EF(pathSpeed); EF(pathl); EF(hpz); EF(atrigger); EF(hitbylaser); EF(shootonce);
    EF(analCreateEvent); EF(analDamageEvent); EF(path_position);
#undef EF
    BRV_DF(oEnemyAutonomous, hspedmax);
#define OF(f) BRV_DF(oObstacle, f)
    OF(R); OF(H); OF(z); OF(basehp); OF(maxhp); OF(hp); OF(hpp); OF(damaged); OF(hpf); OF(hpz); OF(scale); OF(r);
    OF(rs); OF(sf); OF(sfc); OF(sfcz); OF(shadow); OF(damageSnd); OF(destructionSnd); OF(atrigger); OF(hitbylaser);
    OF(ldmgpause); OF(nbullet); OF(nexplosion); OF(model); OF(part); OF(ssc); OF(hands);
#undef OF
#define PF(f) BRV_DF(oPalm, f)
    PF(z); PF(scale); PF(sz); PF(d); PF(sf); PF(sfspeed); PF(sfc); PF(sfcz); PF(s); PF(model); PF(cactusParts);
#undef PF
    BRV_DF(oDolphin, t); BRV_DF(oDolphin, side); BRV_DF(oDolphin, sound); BRV_DF(oDolphin, pitch);
#define SF(f) BRV_DF(oSpawner, f)
    SF(type); SF(n); SF(path); SF(side); SF(skyfall); SF(deltat); SF(t);
#undef SF
    BRV_DF(oBoss, hp); BRV_DF(oBoss, maxhp); BRV_DF(oBoss, R); BRV_DF(oBoss, zc); BRV_DF(oBoss, z);
    BRV_DF(oSpecialBoss, xto);
    BRV_DF(oSpecialBoss, zc);
    BRV_DF(oBonus, type); BRV_DF(oBonus, mate); BRV_DF(oBonus, frTex); BRV_DF(oBonus, col); BRV_DF(oBonus, R);
    BRV_DF(oBullet, barn); BRV_DF(oBullet, jiggle);
    BRV_DF(oMissile, barn); BRV_DF(oMissile, dvec); BRV_DF(oMissile, flarear);
    BRV_DF(oRicochetBeam, t); BRV_DF(oRicochetBeam, target); BRV_DF(oRicochetBeam, damage);
    BRV_DF(oRicochetBeam, fullDamage);
    BRV_DF(oBulletFlash, t); BRV_DF(oBulletFlash, z); BRV_DF(oBulletFlash, color);
}

// The new bonus's id, -1 when none.
double spawn_bonus_script(double x, double y, double kind, double mate) {
    oBonus* b = spawn_bonus(x, y, kind, mate);
    return b ? static_cast<double>(b->id()) : -1;
}
// The body's id, 0 when none.
double character_exists_script(double character) {
    const oPot* p = character_exists(character);
    return p ? static_cast<double>(p->id()) : 0;
}

}  // namespace

void register_director(rt::Runtime& r, rt::Registry& reg) {
    register_projectiles(r);
    r.register_class<oEnemy>();
    r.register_class<oEnemyTank>();
    r.register_class<oEnemyFast>();
    r.register_class<oEnemyShooter>();
    register_enemy_singles(r, reg);
    register_obstacles(r);
    r.register_class<oSpawner>();
    r.register_class<oBonus>();
    clear_spawn_history();
    register_controller_fields(reg);
    register_kind_fields(reg);
    reg.add_script("change_level", &change_level, {arg::whole(1, 50)});
    reg.add_script("change_world", &change_world, {arg::world()});
    // A formation of one enemy kind (the oEnemy family) of at most MAX_STACK members.
    const double first_enemy = static_cast<double>(KindId::oEnemy), last_enemy = static_cast<double>(KindId::oEnemyHomingMissile);
    reg.add_script("spawn_stack", &spawn_stack,
                   {arg::whole(first_enemy, last_enemy), arg::count(MAX_STACK), arg::whole(-1, 99), arg::number(-1, 1),
                    arg::truth(), arg::number(0, 3600)});
    const rt::Param at = arg::coordinate();
    reg.add_script("spawn_bonus", &spawn_bonus_script, {at, at, arg::whole(0, 9), arg::whole(0, 9)});
    reg.add_script("calc_percent", &calc_percent);
    reg.add_script("character_exists", &character_exists_script, {arg::whole(-1, 99)});
    reg.add_script("spawn_history", &spawn_history);
}
