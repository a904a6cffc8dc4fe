/*
 * Publishes gameplay to the runtime and the registry: the classes whose instances can be made, the
 * scripts that can be called by name with their argument ranges, and the object fields and globals
 * that can be reached by name. register_gameplay is the entry point. It registers its own classes,
 * one hook and the run-control scripts, then passes the same runtime and registry on to
 * progression, developer tools, actors, director and bosses. The order of those calls matters,
 * because later ones build on state that earlier ones reset.
 */
#include "gameplay/register_gameplay.hpp"
#include "core/script_args.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oBonus.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/oObstacle.hpp"
#include "gameplay/actors/oPalm.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/input.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_actors.hpp"
#include "gameplay/register_director.hpp"
#include "gameplay/run_control.hpp"
#include "platform/audio/audio.hpp"

#include <algorithm>

namespace {

// This is one part of oController's list; its ability and adrenaline fields are listed in
// register_progression.cpp. A name here has to match a member of the type, so renaming a member
// means changing the list too.
void register_fields(rt::Registry& reg) {
    RT_FIELDS(reg, oController, level, VRF, ssSlomo, play, playf, playfc, pause, replay, replayLevel, popcornLeftFull,
              enemyhpm, normalPlay, rewarded, rewardedProposed, cornContinue, endOfLevel, bosstime, boss, dialog,
              dialogsFinished, intro, introsin, introWhite, moveIntro, savetimer, lowFpsTimer, highFpsTimer,
              playAgain, pfx, lastFireRateBonus, spawnpoints, spawnpointsfull, tutorialShow, tutorialId, warp,
              warptime, swipexp, swipeyp, swipetp, swipeup, swipedown, swipeleft, swiperight, quicktap, mediumtap,
              inert, maxspd, accel, pamp, fval, ww, hh, w, h, vrTiltY, vrTiltZ, vrTiltZp, camdir, jolt, music,
              musicIs, musicNext, nextMusicIs, musicPositionWas, pitchsin, musicLagN, musicLagTime, musicLagLength,
              bsod, rpsnd, popcornpitch, popcornpitcht, spawnf, smad, ssmad, sssmad, spage, labMate,
              serverTimeRequest, serverTimeStatus, serverTimeInc, timekey, pushSetupStage, pushSetupTimer,
              pushSetupPause, pushSetupDays, pushSetupMap, pushSetupNid, nameUpdated, shareDidFinish,
              shareAndroidTime, introLevelTime, analIntroPercent);
    RT_FIELDS(reg, oHero, x, y, hsped);
    RT_GLOBAL(reg, fspeed);
    RT_GLOBAL(reg, world);
    RT_GLOBAL(reg, GAMEPAD);
    RT_GLOBAL(reg, camratio);
    RT_GLOBAL(reg, mad);
    RT_GLOBAL(reg, emitterSlomo);
}

}  // namespace

void register_gameplay(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oController>();
    r.register_class<oHero>();
    r.register_class<oDamageText>();
    r.register_class<oVtext>();
    // The menu object's record stands for the menus where they are not linked (the gameplay
    // tests); the menus register their own class over it.
    r.register_class<oUIState>();
    // Gives other areas the level without their needing the oController type. The controller is
    // looked up on each call, so the answer follows its creation and removal, and is 0 when there
    // is none.
    hooks().gameplay.controller_level = [] {
        const oController* c = rt::first<oController>();
        return c ? c->level : 0.0;
    };

    reg.add_script("play_button", play_button);
    reg.add_script("end_game", end_game);
    reg.add_script("death", death);
    reg.add_script("resurrect", resurrect);
    reg.add_script("continue_playing", continue_playing);
    reg.add_script("set_orientation", set_orientation, {arg::truth()});
    reg.add_script("update_gamepad", update_gamepad);
    // The motor strengths run from 0 to 1. The longest buzz, 36000 ticks, is ten minutes at 60
    // ticks a second.
    reg.add_script("gamepad_vibration", gamepad_vibration, {arg::number(0, 1), arg::number(0, 1), arg::number(0, 36000)});
    reg.add_script("end_intro_level", end_intro_level, {arg::truth()});
    register_fields(reg);
    // This call empties the threat readers and sets the boss ring request and the boss hit-point
    // reader to null, so a registration that fills any of them has to run after it.
    register_progression(r, reg);
    register_developer(r, reg);
    register_actors(r, reg);  // bodies, hero, weapons, effects, loadout
    register_director(r, reg);  // director, enemies, projectiles, obstacles, props
    register_bosses(r, reg);     // world bosses, story bosses and the level-50 planet
}
