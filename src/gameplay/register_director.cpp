/*
 * Registers the enemies, obstacles, spawner and bonus with the runtime, lists the run controller's
 * level and spawning state beside the fields of those kinds, and exposes level changes, spawning
 * and lookups as scripts. register_director runs the class registrations first, then clears the
 * spawn history, then fills the registry. Functions that return an instance are wrapped so that a
 * script gets a number instead of a pointer.
 */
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

namespace {

// The most members a formation called from outside may have (the director sends 5 to 7).
constexpr double MAX_STACK = 100;

void register_controller_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oController, spawnpause, obstaclesTime, lastSpawned, lastSpawnedType, stacktype, stack, stackpath,
              stackside, stacksky, stackdt, nibiruBoss, popcornLeft, palmspawn, obstaclespawn, dolphinspawn, meat,
              bonuslist, frblist, spoints, slevel, etstack, etsingle, bossType, specialBoss, obstacle, bonusColors,
              bonusFrTex, bonusColorsMate, mateBonusFrTex, bossPercent, bossPercentString, overMaxLvl, bulletlari,
              explari, explosions, devAccuracy);
    // spawnersmap is a map, so it gets its own reader that builds a JSON object. The unchecked
    // static_cast relies on the reader being registered under oController's kind.
    reg.add_field(rt::kind_of<oController>(), "spawnersmap", [](const rt::Instance& i) {
        // Starting from an object makes an empty map come out as {} and not as null.
        nlohmann::json j = nlohmann::json::object();
        // JSON object keys must be text. The cast to a whole number first keeps decimals out, so
        // key 3 becomes "3".
        for (const auto& [k, v] : static_cast<const oController&>(i).spawnersmap) j[std::to_string(static_cast<long long>(k))] = v;
        return j;
    });
}

void register_kind_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oEnemy, basehp, maxhp, pathSpeed, pathl, hpz, atrigger, hitbylaser, shootonce, analCreateEvent,
              analDamageEvent, path_position, rot);
    RT_FIELDS(reg, oObstacle, R, H, z, basehp, maxhp, hp, hpp, damaged, hpf, hpz, scale, r, rs, sf, sfc, sfcz, shadow,
              damageSnd, destructionSnd, atrigger, hitbylaser, ldmgpause, nbullet, nexplosion, model, part, ssc,
              hands);
    RT_FIELDS(reg, oPalm, z, scale, sz, d, sf, sfspeed, sfc, sfcz, s, model, cactusParts);
    RT_FIELDS(reg, oDolphin, t, side, sound, pitch);
    RT_FIELDS(reg, oSpawner, type, n, path, side, skyfall, deltat, t);
    RT_FIELDS(reg, oBonus, type, mate, frTex, col, R);
    // These add to the oBullet and oMissile lists in register_actors; no name stands in both
    // places.
    RT_FIELDS(reg, oBullet, barn, jiggle);
    RT_FIELDS(reg, oMissile, barn, dvec, flarear);
    RT_FIELDS(reg, oRicochetBeam, t, target, damage, fullDamage);
    RT_FIELDS(reg, oBulletFlash, t, z, color);
}

// The new bonus's id, -1 when none.
double spawn_bonus_script(double x, double y, double kind, double mate) {
    // The none value differs between the two wrappers: -1 here, 0 in character_exists_script. A
    // caller must test for the right one.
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
    // register_projectiles and register_obstacles get only the runtime, so fields of their kinds
    // are listed in register_kind_fields. register_enemy_singles also gets the registry.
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
    // The kind range covers every number from oEnemy to oEnemyHomingMissile, so it depends on the
    // order of KindId: a kind inserted between them becomes allowed too, and one placed outside is
    // not.
    reg.add_script("spawn_stack", &spawn_stack,
                   {arg::whole(first_enemy, last_enemy), arg::count(MAX_STACK), arg::whole(-1, 99), arg::number(-1, 1),
                    arg::truth(), arg::number(0, 3600)});
    const rt::Param at = arg::coordinate();
    reg.add_script("spawn_bonus", &spawn_bonus_script, {at, at, arg::whole(0, 9), arg::whole(0, 9)});
    reg.add_script("calc_percent", &calc_percent);
    reg.add_script("character_exists", &character_exists_script, {arg::whole(-1, 99)});
    reg.add_script("spawn_history", &spawn_history);
}
