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

void register_fields(rt::Registry& reg) {
#define CF(f) RT_FIELD(reg, oController, f)
    CF(level); CF(VRF); CF(ssSlomo);
    CF(play); CF(playf); CF(playfc); CF(pause); CF(replay); CF(replayLevel); CF(popcornLeftFull); CF(enemyhpm);
    CF(normalPlay); CF(rewarded); CF(rewardedProposed); CF(cornContinue); CF(endOfLevel); CF(bosstime); CF(boss);
    CF(dialog); CF(dialogsFinished); CF(intro); CF(introsin); CF(introWhite); CF(moveIntro); CF(savetimer);
    CF(lowFpsTimer); CF(highFpsTimer); CF(playAgain); CF(pfx); CF(lastFireRateBonus); CF(spawnpoints);
    CF(spawnpointsfull); CF(tutorialShow); CF(tutorialId); CF(warp); CF(warptime);
    CF(swipexp); CF(swipeyp); CF(swipetp); CF(swipeup); CF(swipedown); CF(swipeleft); CF(swiperight);
    CF(quicktap); CF(mediumtap); CF(inert); CF(maxspd); CF(accel); CF(pamp); CF(fval); CF(ww); CF(hh); CF(w); CF(h);
    CF(vrTiltY); CF(vrTiltZ); CF(vrTiltZp); CF(camdir); CF(jolt);
    CF(music); CF(musicIs); CF(musicNext); CF(nextMusicIs); CF(musicPositionWas); CF(pitchsin); CF(musicLagN);
    CF(musicLagTime); CF(musicLagLength); CF(bsod); CF(rpsnd); CF(popcornpitch); CF(popcornpitcht); CF(spawnf);
    CF(smad); CF(ssmad); CF(sssmad);
#undef CF
#define HF(f) RT_FIELD(reg, oHero, f)
    HF(x); HF(y); HF(hsped); HF(vsped); HF(died); HF(hp); HF(hpp); HF(hpmax); HF(shield); HF(laser);
#undef HF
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
    reg.add_script("gamepad_vibration", gamepad_vibration, {arg::number(0, 1), arg::number(0, 1), arg::number(0, 36000)});
    reg.add_script("end_intro_level", end_intro_level, {arg::truth()});
    register_fields(reg);
    register_progression(r, reg);
    register_developer(r, reg);

    RT_FIELD(reg, oController, play);
    RT_FIELD(reg, oController, moveIntro);
    RT_FIELD(reg, oController, mediumtap);
    RT_FIELD(reg, oController, swiperight);
    RT_FIELD(reg, oController, spage);
    RT_FIELD(reg, oController, labMate);
    RT_FIELD(reg, oController, serverTimeRequest);
    RT_FIELD(reg, oController, serverTimeStatus);
    RT_FIELD(reg, oController, serverTimeInc);
    RT_FIELD(reg, oController, timekey);
    RT_FIELD(reg, oController, pushSetupStage);
    RT_FIELD(reg, oController, pushSetupTimer);
    RT_FIELD(reg, oController, pushSetupPause);
    RT_FIELD(reg, oController, pushSetupDays);
    RT_FIELD(reg, oController, pushSetupMap);
    RT_FIELD(reg, oController, pushSetupNid);
    RT_FIELD(reg, oController, nameUpdated);
    RT_FIELD(reg, oController, shareDidFinish);
    RT_FIELD(reg, oController, shareAndroidTime);
    RT_FIELD(reg, oController, introLevelTime);
    RT_FIELD(reg, oController, analIntroPercent);
    RT_FIELD(reg, oController, acharges);
    RT_FIELD(reg, oController, obstaclesTime);
    register_actors(r, reg);  // bodies, hero, weapons, effects, loadout
    register_director(r, reg);  // director, enemies, projectiles, obstacles, props
    register_bosses(r, reg);     // world bosses, story bosses and the level-50 planet
}
