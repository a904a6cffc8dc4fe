/*
 * Registers the classes, scripts and fields of pickups, mates, abilities and level progression,
 * and sets up which kinds are watched as threats. The small functions at the top adapt gameplay
 * calls to the form a script needs: a number or value as result, and defaults for arguments left
 * out. register_progression first clears the threat readers and boss callbacks, then adds its own
 * readers, so it can run again without keeping those of an earlier run.
 */
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/script_args.hpp"
#include "core/hooks.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/oVtext.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"
#include "gameplay/register_gameplay.hpp"

namespace {

// The runner calls create_popcorn with the caller's position as extra arguments.
double popcorn_script(double n, double x, double y, double z) {
    // create_popcorn's result is not passed on; the script always answers 0.
    create_popcorn(n, x, y, z);
    return 0;
}

// A floating damage text; the text and colours may be left out.
rt::Value damage_text_script(const std::vector<rt::Value>& a) {
    // Reads an argument by position and gives 0 past the end of the list, so a short call never
    // indexes outside the vector.
    auto number = [&](size_t i) { return i < a.size() ? rt::value_number(a[i]) : 0.0; };
    create_damage_text(number(0), number(1), number(2), a.size() > 3 ? rt::value_text(a[3]) : "", to_int(number(4)),
                       to_int(number(5)), number(6));
    return 0.0;
}

// The formation reward, as the enemies create it.
double vtext_script(double model, double x, double y, double z) {
    create_vtext(model, x, y, z);
    return 0;
}

// Scripts answer in numbers, so true becomes 1 and false 0.
double challenge_due_script(double stamp, double now) { return challenge_due(stamp, now) ? 1 : 0; }

void register_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oController, abilitiesListSpin, abilitiesList, abilityStackable, adrenaline, acharges, acharge,
              achargeused, adrenalinetime, anotherAdrenalineTrigger, atrigger, adrenalineFov, adrenalineDraw,
              adrenalineUsedFactor, toBeContinuedSkip);
    RT_FIELDS(reg, oPopcorn, x, y, z, value, suck, suckf, cheese, vsped, hsped, dsped);
    RT_FIELDS(reg, oBonus, x, y, picked, s);
    RT_FIELDS(reg, oMate, x, y, hp, hpmax, ai, hsped, pause);
    RT_FIELDS(reg, oVtext, x, y, z, t, s);
}

}  // namespace

void register_progression(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oMate>();
    r.register_class<oPopcorn>();
    r.register_class<oGoldenCorn>();
    r.register_class<oBonus>();
    // The list has to be emptied before the watch_threats calls below; clearing it after them
    // would drop the readers just added.
    clear_threat_readers();
    // Everything that can strike the hero carries atrigger.
    watch_threats<oBullet>();
    watch_threats<oMissile>();
    watch_threats<oEnemy>();
    watch_threats<oObstacle>();
    // Null means that nobody has asked for or supplied these yet. Code that sets them must run
    // after this function, or its callback is lost.
    boss_ring_request() = nullptr;
    boss_hp_reader() = nullptr;

    reg.add_script("choose_abilities", choose_abilities);
    reg.add_script("has_ability", has_ability, {arg::whole(-1, 99)});
    reg.add_script("after_corn", after_corn);
    reg.add_script("challenge_due", challenge_due_script, {arg::date_time(), arg::date_time()});
    const rt::Param at = arg::coordinate();
    // The count is limited to MAX_POPCORN_BURST, the bound on what one script call may ask for.
    reg.add_script("create_popcorn", popcorn_script, {arg::count(MAX_POPCORN_BURST), at, at, at});
    const rt::Param colour = arg::colour();
    // Only the three coordinates are required. A call with just those gets an empty text, 0 for
    // both colours and 0 for the last number, the same defaults damage_text_script falls back to.
    reg.add_script("create_damage_text",
                   {at, at, at, rt::either_arg().optional(std::string()), colour.optional(0.0), colour.optional(0.0),
                    arg::number(0, 1000).optional(0.0)},
                   damage_text_script);
    reg.add_script("create_vtext", vtext_script, {arg::whole(0, 9), at, at, at});
    reg.add_script("start_shield", start_shield);
    register_fields(reg);
}
