// The story bosses: characters of the story who end levels 10, 30 and 40.

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "gameplay/actors/boss_common.hpp"
#include "gameplay/actors/oBoss.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/director.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double LAST_LEVEL = 40;
constexpr double OFF_ROAD_X = 1000;
constexpr double VOLLEYS_PER_ROUND = 7;
constexpr double RECHARGE_SECONDS = 3;

}  // namespace

void oSpecialBoss::create() {
    oEnemy::create();
    oController* c = controller();
    R = 40;
    maxhp = hp = hpp = 150 * (c ? c->enemyhpm : 1);
    x = xto = OFF_ROAD_X;
    ystart = y;
    zc = 1;
    drawGuns = drawPotShader = drawFace = 1;
    gunmodel = mdl::mdlBanana;
    firerate = damage = 1;
    pause = recharge = shotsFired = 0;
    surfhp = -1;
    redrawhp = 0;
    hpz = 0;
    hpscale = 0.5;
    blink = 0;
    blinkt = 4;
    vsped = pyrahead = frb = 0;
    maskTime = 0;
    if (c) c->frblist.clear();
    hooks().story.start_dialog(1, 0, 0);
}

void oBossMother::create() {
    oSpecialBoss::create();
    setup_homie(*this, 8);
}

void oBossTumblrBoi::create() {
    oSpecialBoss::create();
    setup_homie(*this, 11);
}

void oBossIlluminaptor::create() {
    oSpecialBoss::create();
    setup_homie(*this, 9);
    // The horse's guns are always drawn, and turned, though the character has none.
    drawGuns = 1;
    gunsAngle = 180;
}

void oSpecialBoss::step() {
    if (hp != hpp) redrawhp = 1;
    oController* c = controller();
    // A boss still off the road with no dialog running (its level has none, or the dialog
    // never dropped it) drops in as the dialog's drop command would, before the common rule
    // that removes enemies beside the road could take it away alive.
    if (!(c && c->dialog != 0) && std::fabs(x) >= OFF_ROAD_X) {
        skyfall = 1;
        x = xto = 0;
    }
    oEnemy::step();  // the hit rule, the laser and the death (no per-kill popcorn for the boss)
    if (!alive()) return;
    if (hooks().render.tunnel_world(global.world) && c) x = std::clamp(x, -c->pamp, c->pamp);
    y = ystart;
    if (c && c->dialog != 0) {
        x = xto;
    } else if (recharge > 0) {
        recharge -= global.FT;
    } else if (pause <= 0) {
        make_shoot(*this, damage, firerate);
        if (++shotsFired >= VOLLEYS_PER_ROUND) {
            recharge = RECHARGE_SECONDS;
            shotsFired = 0;
        }
    } else {
        pause -= global.FT;
    }
    mouth = 0;
}

void oBossIlluminaptor::step() {
    oSpecialBoss::step();
    if (alive() && maskTime > 0) maskTime += 0.05 * global.T;
}

void oSpecialBoss::destroy() {
    free_boss_hp_surface(surfhp);
    oController* c = controller();
    // Only a kill pays: a boss removed alive (the run stopped) restarts the level.
    const bool won = c && c->play != 0 && hero_is_alive() && hp <= 0;
    if (won) create_popcorn(sys::irandom_range(20, 30), x, y, z);
    if (global.SECURE_LEVEL == LAST_LEVEL) {
        if (won) {
            c->overMaxLvl = 1;
            after_corn();
        } else {
            change_level(global.SECURE_LEVEL);
        }
    } else {
        spawn_bonus(x, y, BOSS_HEAL_BONUS);
        if (won) {
            global.SECURE_DONAT += BOSS_GOLDEN_CORN;
            throw_golden_corn(x, y);
            c->endOfLevel = 1;
        } else {
            change_level(global.SECURE_LEVEL);
        }
    }
    close_boss_fight(c);
}
