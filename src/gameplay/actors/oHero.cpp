/*
 * Turns the hero's hit points, charges and timers into weapons, sounds and effects. Other code
 * changes hp directly; step() first lets damage_rule() rescale that change against hpp, then runs
 * the body step and the hit reactions, and last the dead or the alive branch. The alive branch
 * handles brainform before the weapons, because a running brainform blocks the shield and the
 * laser. The laser's time is counted down in draw(), which also leaves in lsc the beam strength
 * that end_step() shakes by.
 */
#include "gameplay/actors/oHero.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/actors/oDamageText.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/input.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/run_control.hpp"
#include "platform/input/input.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

double ui_page(const std::array<double, 10> oUIState::*list, int page) {
    const oUIState* ui = rt::first<oUIState>();
    if (!ui || page >= static_cast<int>((ui->*list).size())) return 0;
    return (ui->*list)[page];
}

// The boss is held as a numeric id, so a boss that is gone gives null, just as no boss does.
rt::Instance* boss_on_road(const oController* c) {
    if (!c || c->boss <= 0) return nullptr;
    return rt::runtime().find(to_int<rt::InstanceId>(c->boss));
}

audio::Voice voice(double v) { return static_cast<audio::Voice>(v); }

}  // namespace

// Level 1 gives 0.5, level 4 gives 0.8, and level 6 or more gives 1. A hit that would leave a
// fifth of hpmax or less is halved once more, so 0.8 becomes 0.4.
double hero_loss_factor(double level, double uncut_hp, double hpmax) {
    double b = 0.5 + std::min(0.1 * std::max(level - 1, 0.0), 0.5);
    if (uncut_hp <= 0.2 * hpmax) b *= 0.5;
    return b;
}

// Full health gives -1, half gives 4 and empty gives 8. The negated test also catches an hpmax
// that is not a number.
double hero_wounds(double hp, double hpmax) {
    if (!(hpmax > 0)) return -1;
    return std::clamp(8 - std::floor(10 * hp / hpmax - 1), -1.0, 8.0);
}

void oHero::create() {
    oAlly::create();
    persistent = true;  // the hero lives for the whole launch
    reload = 0.4;
    for (int i = 0; i < 9; ++i) {
        v8xtar[i] = 0.5 + v8xar[i] / 16;
        v8ztar[i] = 0.5 - v8zar[i] / 16;
    }
    audio::Emitter e = audio::emitter_create();
    rem = e;
    audio::emitter_set_gain(e, 0.5 * global.soundsGain);
    audio::Play hum;
    hum.loop = true;
    hum.emitter = e;
    engineSound = audio::play(snd::sndEngineHum, hum);
    // Upgrades come first, so that hp fills to whatever hpmax they leave.
    update_player_upgrades();
    hp = hpp = hpmax;
    calc_hp();
    change_skin(global.skinSelected, 0);
    set_jet_color(*this, 6356736, 16736256);
}

void hero_death_effects(oHero& hero) {
    poof_effect(hero.x, hero.y, hero.z, 15, 6, sys::irandom_range(1, 3));
    play_nice_sound(snd::sndPop, 1, hero.y);
    laugh_long();
    // Muted, not freed: step_engine() sets the gain again once the hero is alive, and destroy()
    // frees the emitter.
    audio::emitter_set_gain(static_cast<audio::Emitter>(hero.rem), 0);
}

void oHero::destroy() {
    audio::emitter_free(static_cast<audio::Emitter>(rem));
    audio::stop(voice(cautionSound));
    audio::stop(voice(shieldsnd));
    audio::stop(voice(lasersnd));
}

// Other code subtracts raw losses from hp, and this replaces them with scaled ones. At level 1
// with hpmax 10, a fall from 10 to 9 ends at 9.5, and one from 3 to 2 ends at 2.75, since the
// uncut 2 is a fifth of the maximum. Gains are not scaled, just capped at hpmax.
void oHero::damage_rule() {
    if (hp == hpp) return;
    oController* c = rt::first<oController>();
    const double loss = hpp - hp;
    // Judged on the uncut loss; after_body_step() reads it to choose between the heavy and the
    // light hit sound.
    if (c) c->camdmgLong = (loss > 1 || boss_on_road(c)) ? 1 : 0;
    const bool gain = hp > hpp;
    if (!gain && !(c && c->normalPlay != 0 && y > 110)) {
        hp = hpp;  // outside normal play, or coming back from behind the camera
        return;
    }
    redrawhp = 1;
    if (gain) {
        // Shown tenfold, so a heal of 0.2 reads +2.
        create_damage_text(x, y - 25, z, "+" + std::to_string(static_cast<long long>(std::round((hp - hpp) * 10))),
                                      8716222, 1158474, 0.5);
    } else {
        hp = hpp - hero_loss_factor(c ? c->level : 1, hp, hpmax) * loss;
        if (hp > 0 && c) c->jolt = 0.5;
    }
    hp = std::min(hp, hpmax);
}

void oHero::step() {
    damage_rule();
    oAlly::step();
    // This may call death(), so died is tested after it.
    after_body_step();
    if (died != 0) step_dead();
    else step_alive();
}

void oHero::after_body_step() {
    oController* c = rt::first<oController>();
    if (died == 0 && hp < 0.25 * hpmax) {
        if (!audio::is_playing(voice(cautionSound))) cautionSound = play_on_slomo_emitter(55);
    } else if (cautionSound > -1) {
        audio::stop(voice(cautionSound));
        cautionSound = -1;
    }
    if (hit_flash_armed) {
        bool heavy = c && c->camdmgLong != 0;
        if (heavy) basssnd = play_on_slomo_emitter(sys::choose({12, 13, 14}));
        else play_on_slomo_emitter(sys::choose({124, 125, 126, 127}));
        gamepad_vibration(1, 1, 10);
        laugh_short();
        if (c && audio::is_playing(voice(c->music))) {
            audio::set_gain(voice(c->music), 0);
            audio::set_gain(voice(c->music), 0.5 * global.musicGain, 1.0);
        }
        if (c) c->camdmg = 1;
    }
    damagePause = std::max(damagePause - global.FTA, 0.0);
    if (global.introLevel != 0) {
        // Without a boss the intro level refills hp to 5, and hpp with it, so that damage_rule()
        // does not take the refill for a gain. With a boss on the road hp may reach 0, which ends
        // the level.
        if (hp < 5 && !boss_on_road(c)) hp = hpp = 5;
        else if (hp <= 0) end_intro_level(1);
    }
    if (c && c->scrshtMode != 0) hp = std::max(hp, 1.0);
    if (hp <= 0 && died == 0 && global.introLevel == 0) death();
}

void oHero::step_dead() {
    // The fallen hero accelerates backward until y is -150, and is brought back once he is past
    // -100 and no run is in play.
    if (y > -150) vsped -= 0.05 * global.T;
    const oController* c = rt::first<oController>();
    if (y < -100 && !(c && c->play != 0)) resurrect();
    healEffect = 0;
}

void oHero::step_alive() {
    y += (ystart - y) * std::min(0.01 * global.T, 1.0);
    if (shield > 0) {
        shield -= global.FT;
        if (shield <= 0) {
            shield = 0;
            audio::stop(voice(shieldsnd));
            shieldsnd = -1;
        }
    }
    step_brainform();
    const oController* c = rt::first<oController>();
    if (c && c->normalPlay != 0 && !corned()) step_weapons();
    // A dialog cuts the running timers to 1 at most, so they still expire through their usual
    // countdown and cleanup.
    if (c && c->dialog != 0) {
        if (brainformDialog == 0) brainform = std::min(brainform, 1.0);
        shield = std::min(shield, 1.0);
        laser = std::min(laser, 1.0);
    }
    step_engine();
    if (global.QUALITY >= 2 && hpmax > 0) {
        double f = hp / hpmax;
        if (f < 0.5 && frame_chance(std::max(4 - 0.2 * std::fabs(hsped), 0.0)))
            smoke_effect(drawx + sys::random_range(-20, 20), drawy - R, drawz + sys::random_range(-20, 20),
                         std::clamp(2 * f + sys::random(0.15), 0.0, 1.0));
    }
    healEffect -= global.FT;
    frbEffect -= global.FT;
}

void oHero::step_brainform() {
    if (brainform <= 0) {
        // Not running (also when something else cut it short): nothing of it shows.
        brainformScaleRaw = brainformScale = 0;
        drawJet = 1;
        return;
    }
    brainform -= global.FT;
    oController* c = rt::first<oController>();
    if (brainform <= 0) {
        // Over: everything it grew is back to nothing.
        brainform = 0;
        brainformScaleRaw = brainformScale = 0;
        drawJet = 1;
        if (c && c->play != 0) {
            // The world's track takes up where step_weapons() noted its position when brainform
            // began.
            audio::stop(voice(c->music));
            int w = to_int(global.world);
            double track = w >= 0 && w < static_cast<int>(c->gameMusic.size()) ? c->gameMusic[w] : -1;
            audio::Play p;
            p.loop = true;
            p.gain = global.musicGain;
            c->music = audio::play(to_int(track), p);
            audio::set_position(voice(c->music), c->musicPositionWas);
        }
        return;
    }
    // The scale ramps at both ends. With a duration of 10, h is 5: at 9.7 left the raw scale is
    // 0.3, from 9 down to 1 it holds at 1, and at 0.4 left it is 0.4.
    double h = brainformdur / 2;
    brainformScaleRaw = std::min(h - std::fabs(h - brainform), 1.0);
    brainformScale = func_bounce(brainformScaleRaw);
    drawJet = brainformScale < 0.5 ? 1 : 0;
    shield = std::min(shield, 1.0);
}

// Needs a controller, which step_alive() checks before the call.
void oHero::step_weapons() {
    oController* c = rt::first<oController>();
    // Brainform alone makes the pause fall twice as fast, and with achargeused at 1 as well it
    // falls five times as fast.
    if (pause <= 0) make_shoot(*this, damage, firerate);
    else pause -= global.FT * (1 + 3 * c->achargeused + (brainform > 0 ? 1 : 0));
    if (rocketreload > 0 && rocketpause <= 0) fire_rocket();
    else rocketpause -= global.FT;
    if (shield > 0) {
        if (shield < 0.5 && shieldendsnd != 0) {
            audio::set_gain(voice(shieldsnd), 0, 0.0005);
            play_nice_sound(snd::sndShieldEnd, 1, 0);
            shieldendsnd = 0;
        }
        shieldx += 3 * global.T;
        shieldy += 4 * global.T;
        shieldz += 3 * global.T;
    }
    if (c->swipedown != 0 && shieldur > 0 && shieldcharge >= 1 && brainform <= 0) {
        start_shield();
        shieldcharge = 0;
    }
    if (c->swipeup != 0 && laserdmg > 0 && lasercharge >= 1 && brainform <= 0) {
        play_on_slomo_emitter(6);
        // The extra 0.75 is the wind-up: draw() holds the beam back while laser is at or above
        // laserdur.
        laser = laserdur + 0.75;
        lasercharge = 0;
    }
    if (brainformLoading >= 1) {
        brainform = brainformdur;
        brainformLoading = 0;
        hooks().render.rebuild_brainform_ring();
        // Read before the stop, for step_brainform() to resume from.
        c->musicPositionWas = audio::position(voice(c->music));
        audio::stop(voice(c->music));
        audio::Play p;
        p.loop = true;
        p.gain = global.musicGain;
        c->music = audio::play("musicBrainform", p);
    }
    if (devbutt('C') != 0) {  // developer: the ring one step short of full
        brainformLoading = 0.99;
        hooks().render.rebuild_brainform_ring();
    }
}

void oHero::fire_rocket() {
    oController* c = rt::first<oController>();
    rt::Instance* target = boss_on_road(c);
    // Searching around a point 400 ahead favours targets up the road over those beside the hero.
    if (!target) target = rt::runtime().nearest(x, y + 400, static_cast<int>(KindId::oEnemy));
    if (!target) return;  // the rocket leaves in the first step that has a target
    play_nice_sound(snd::sndLaunch, 1, 0);
    auto* m = rt::create<oHomingMissile>(x, y - R);
    m->z = z;
    m->dm = 5;
    m->fullsped = 10;
    m->sped = 4;
    // Rotations -45 about x, then 90 about y (the game's negated right-handed angles): the
    // rocket leaves pointing straight up and turns toward its target.
    const double c45 = std::cos(std::numbers::pi / 4), s45 = std::sin(std::numbers::pi / 4);
    m->rotMatrix = {0, 0, 1, 0, s45, c45, 0, 0, -c45, s45, 0, 0, 0, 0, 0, 1};
    m->target = static_cast<double>(target->id());
    m->damage = rocketdamage;
    m->color = 16776960;
    m->my = 1;
    // Each copy halves the wait: a reload of 4 with two copies gives 1.
    rocketpause = rocketreload * std::pow(0.5, has_ability(0));
}

void oHero::step_engine() {
    const oUIState* ui = rt::first<oUIState>();
    if (ui && ui->noiseScreen > 0) return;
    const oController* c = rt::first<oController>();
    double ad = std::fabs(dirx) * 0.01;
    double menus = 1 - 0.5 * (c ? c->playfc : 0) - 0.5 * ui_page(&oUIState::pagefc, 1) -
                   0.5 * ui_page(&oUIState::pagefc, 2) - 0.75 * (c ? c->introsin : 1);
    double rest = ystart != 0 ? std::max(y / ystart, 0.0) : 0.0;
    // At rest (y = ystart, z = 50, dirx 0) the first bracket is 0.75. At y = 0 it would be -0.25,
    // hence the clamp below.
    double gain = (rest - 0.25 + 0.025 * (50 - z) + ad) * menus * global.soundsGain;
    audio::emitter_set_gain(static_cast<audio::Emitter>(rem), std::max(gain, 0.0));
    audio::emitter_set_pitch(static_cast<audio::Emitter>(rem), (1 + ad) * global.SLOMO);
}

void oHero::alarm(int k) {
    if (k == 0) input::pad_vibrate(global.GAMEPAD, 0, 0);
}

void oHero::end_step() {
    oAlly::end_step();
    dirxf += 0.5 * global.fspeed;
    // lsc is what draw() last left, so the wind-up, with lsc at 0, does not shake the body.
    if (laser > 0) {
        drawx += 5 * lsc * random_time_x(global.GT);
        drawz += 5 * lsc * random_time_y(global.GT);
    }
    const oController* c = rt::first<oController>();
    if (c && c->intro > 0 && hooks().render.tunnel_world(to_int(global.world)))
        if (const oBRV* logo = rt::first<oBRV>()) drawy += logo->y;
    const oUIState* ui = rt::first<oUIState>();
    drawx += 50 * std::max(ui_page(&oUIState::pagefc, 5), ui ? ui->page8was : 0.0);
    rolljiggle = std::max(rolljiggle - global.FT, 0.0);
    if (ui_page(&oUIState::pagef, 1) > 0) {
        // ui is not null here, because ui_page() gives 0 without one.
        double roll = std::clamp(ui->skinroll, 0.0, std::max(ui->potsListSize - 1, 0.0));
        // k is 0 on a whole position and 1 halfway to the next; the fourth power confines the
        // jiggle to the middle, as a roll of 2.25 gives 0.5 and then 0.0625.
        double k = 1 - 2 * std::fabs(0.5 - (roll - std::floor(roll)));
        rolljiggle = std::max(rolljiggle, std::pow(k, 4));
    }
}

void set_hero_wounds(oHero& h) {
    h.wounds = hero_wounds(h.hp, h.hpmax);
    // Above 6 means less than 30 % of hpmax.
    h.headsn = h.wounds > 6 ? 1 : 0;
}

void oHero::draw() {
    if (died != 0) {
        damaged = 0;
        return;
    }
    oPot::draw();
    const oController* c = rt::first<oController>();
    if (global.introLevel != 0 && c && c->introLevelTime < 0.8) {
        mouth = 1;  // the scream of the intro level's first moments
        mouthjiggle = 1;
    }
    lsc = 0;
    if (laser <= 0) {
        if (lasersnd > -1) audio::stop(voice(lasersnd));  // the beam is over: its loop ends with it
        lasersnd = -1;
        return;
    }
    // Counted here and not in step(), so the laser's time runs with the drawing.
    laser -= global.FT;
    if (laser >= laserdur) {
        mouth = 1;  // the wind-up, mouth open and shaking
        mouthjiggle = 1;
    } else if (laser > 0) {
        if (!audio::is_playing(voice(lasersnd))) {
            play_on_slomo_emitter(15);
            lasersnd = play_on_slomo_emitter(17, 1, true);
        }
        // The strength fades over the last 0.2 of the timer: at 0.1 left it is half, before the
        // random flicker.
        lsc = std::clamp(5 * laser, 0.0, 1.0) * sys::random_range(0.5, 1);
        gamepad_vibration(1, 1, 2);
        mouth = 0;
        mouthjiggle = 0;
    }
}
