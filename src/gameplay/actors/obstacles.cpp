/*
 * Moves roadside obstacles and palms toward the hero with the road, and runs the leaping dolphin
 * from a clock. Obstacle steps judge damage first, then contact with the hero and a mate, and last
 * the grow-in scale. Hits arm a flash that obstacle_flash_frame() counts down, and an obstacle out
 * of hit points waits for that countdown before it breaks. Several steps can destroy the instance,
 * so the code returns right after them.
 */
#include "gameplay/actors/obstacles.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/ui_state.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/actors/weapons.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Marks an obstacle the hero has already broken; meet_hero() skips such a value, so one obstacle
// costs the hero a single hit point.
constexpr double RAMMED = -1000000;
constexpr double CACTUS_MODEL = mdl::mdlCactus;

// Without a UI object the page counts as closed. Collisions test the raw value, while sizes follow
// the eased one.
double ui_page(bool eased, int page) {
    const oUIState* ui = rt::first<oUIState>();
    if (!ui || page >= static_cast<int>(ui->pagef.size())) return 0;
    return eased ? ui->pagefc[page] : ui->pagef[page];
}

// Moves the body (bx, by) out of the circle r around (ox, oy) along the line between them.
// Centres together: the push goes along +x (a distance below 1 counts as 1).
void push_body_out(double& bx, double& by, double ox, double oy, double r) {
    double l = std::hypot(bx - ox, by - oy);
    double ux = 1, uy = 0;
    if (l >= 1) ux = (bx - ox) / l, uy = (by - oy) / l;
    bx = ox + ux * r;
    by = oy + uy * r;
}

void spinner(oObstacle& o) {
    o.rs = sys::random_range(1, 2) * sys::choose({-1, 1});
}

// The hero against the obstacle: head-on in normal play breaks it, otherwise it slides round.
void meet_hero(oObstacle& o, oHero& h, const oController* c) {
    if (o.hp <= RAMMED || std::hypot(h.x - o.x, h.y - o.y) >= o.R + h.R || ui_page(false, 3) != 0) return;
    // Motion relative to the road, and the line from the obstacle to the hero.
    double mx = h.x - h.xprevious, my = global.fspeed * global.T;
    // This vector points from obstacle to hero, so motion into the obstacle gives a negative
    // cosine. With no sideways motion, an offset of (0, -50) gives -1 and breaks it; (40, -30)
    // gives -0.6 and the hero slides round.
    double vx = h.x - o.x, vy = h.y - o.y;
    double ml = std::hypot(mx, my), vl = std::max(std::hypot(vx, vy), 1.0);
    bool head_on = ml > 0 && (mx * vx + my * vy) / (ml * vl) < -0.8;
    if (head_on && c && c->normalPlay != 0) {
        h.hp -= 1;
        o.hp = RAMMED;
        o.break_apart();
        return;
    }
    push_body_out(h.x, h.y, o.x, o.y, o.R + h.R);
}

}  // namespace

// Overshoots before settling: both branches give 13 at f = 0.6, and f = 1 gives 9. Callers divide
// by 9, so the height peaks at about 1.44 and ends at 1.
double grow_in_height(double f) {
    return f < 0.6 ? std::pow(5 * f, 2) / 9 * 13 : 9 + std::pow(2 - (f - 0.6) * 5, 2);
}

// Starts at 1, narrows to 0.5 at f = 0.5 and returns to 1, so the body is thinnest while it shoots
// up.
double grow_in_width(double f) { return 1 - std::cos((f - 0.5) * std::numbers::pi) * 0.5; }

void oObstacle::create() {
    visible = false;  // the opaque pass runs the draw handler
    R = 30;
    H = 200;
    basehp = 5;
    const oController* c = controller();
    // hpp starts equal to hp, otherwise the first step would take the difference for a hit.
    maxhp = hp = hpp = basehp * (c ? c->enemyhpm : 1);
    damaged = hpf = 0;
    hpz = 50;
    scale = 1;
    r = sys::random(360);
    rs = 0;
    sf = sfc = sfcz = 0;
    shadow = 2.4;
    damageSnd = snd::sndObstacleHit;
    destructionSnd = snd::sndPop;
    atrigger = 1;
    hitbylaser = ldmgpause = 0;
    nbullet = nexplosion = -1;
    nbulletcolor = nbullettime = 0;
    model = mdl::mdlColumn;
    drawx = x;
    drawy = y;
}

// The base create() must run first, because it resets the model, rs and the other fields that the
// derived kinds then override.
void oShinyCorn::create() {
    oObstacle::create();
    model = mdl::mdlShinyCorn;
    spinner(*this);
}

void oDolphinVertical::create() {
    oObstacle::create();
    model = mdl::mdlDolphinVertical;
    spinner(*this);
}

void oIcicle::create() {
    oObstacle::create();
    model = mdl::mdlIcicle;
    damageSnd = snd::sndIcicleHit;
    destructionSnd = snd::sndIcicleBreak;
    shadow = 0;
}

void oSnowman::create() {
    oObstacle::create();
    model = mdl::mdlSnowmanBody;
    H = 150;
    shadow = 2;
    r = sys::random_range(-30, 30);
    part = {0, 1, 2};
    for (int i = 2; i > 0; --i) std::swap(part[i], part[static_cast<int>(sys::irandom(i))]);
    ssc = {1.24, 1, 0.71};
    hands = sys::choose({1, 2});
}

// Destroys the instance, so callers must leave their step at once. The popcorn count doubles with
// each unit has_ability(7) returns: at 1, a roll of 1 to 3 becomes 2 to 6.
void oObstacle::break_apart() {
    create_popcorn(sys::irandom_range(1, 3) * std::pow(2.0, has_ability(7)), x, y, z);
    poof_effect(x, y, z + 50, R, global.QUALITY >= 3 ? 8 : 5, 0);
    play_nice_sound_slomo(destructionSnd, 1, y);
    rt::destroy(this);
}

void oObstacle::step() {
    y -= global.fspeed * global.T;
    if (y < -150) {
        rt::destroy(this);
        return;
    }
    drawx = x;
    drawy = y;
    calc_bullet_light(*this);
    // Runs before hp is compared with hpp, so a loss made here is judged in this same step.
    laser_damage(x, y, R, hp, ldmgpause, hitbylaser);
    hpf = std::max(hpf - global.FT, 0.0);
    oController* c = controller();
    if (hp < hpp) {
        // Only a body that still had hit points rearms the flash; otherwise steady fire on a dead
        // one would keep putting off its break.
        if (hpp > 0 && !(c && c->scrshtMode != 0)) {
            damaged = 0.25;
            // Mirrors the timer around 1, so a hit leaves it between 1 and 2: 0 becomes 2, 0.5
            // becomes 1.5, and 1.5 stays.
            hpf = 1 + std::fabs(hpf - 1);
        }
        play_nice_sound_slomo(damageSnd, 1, y);
    }
    hpp = hp;
    // The flash starts at 0.25 and falls by 1.5 per second, so the break comes about 0.08 s after
    // the last arming hit, near the peak of the swell.
    if (hp <= 0 && damaged < 0.125) {
        break_apart();
        return;
    }
    oHero* h = rt::first<oHero>();
    if (h) {
        meet_hero(*this, *h, c);
        // meet_hero() may have destroyed this obstacle; going on would let a broken one still push
        // a mate.
        if (!alive()) return;
    }
    if (c && c->normalPlay != 0 && hp > 0) {
        rt::Instance* m = rt::runtime().nearest(x, y, static_cast<int>(KindId::oMate));
        if (auto* mate = rt::cast<oPot>(m); mate && std::hypot(mate->x - x, mate->y - y) < R + mate->R)
            push_body_out(mate->x, mate->y, x, y, R + mate->R);
    }
    // Outside play or during a dialog, obstacles in the hero's lane are removed at any depth,
    // without popcorn. Those still growing vanish silently.
    bool clearing = !c || c->play == 0 || c->dialog != 0;
    if (clearing && h && std::fabs(x - h->drawx) < R + h->R) {
        if (sf >= 1) {
            poof_effect(x, y, z, R, global.QUALITY >= 3 ? 8 : 5, 0);
            play_nice_sound_slomo(snd::sndPop, 1, y);
        }
        rt::destroy(this);
        return;
    }
    // Full size takes about 34 ticks. The flash pulse and the opening of page 3 multiply into both
    // scales.
    sf = std::min(sf + 0.03 * global.T, 1.0);
    double s = 1 - ui_page(true, 3);
    sfc = grow_in_height(sf) * scale * s / 9;
    sfcz = grow_in_width(sf) * scale * s;
}

void oObstacle::draw() {
    // The turn advances per draw call, so drawing an obstacle twice in a frame would double its
    // spin.
    if (rs != 0) r += rs * global.T;
    hooks().render.draw_self(*this);
}

void obstacle_flash_frame(oObstacle& o) {
    if (o.damaged <= 0) return;
    // The sine is 0 at 0.25, peaks at 0.125 for a scale of 1.2 and returns to 0, so the pulse
    // starts and ends without a jump.
    o.scale = 1 + 0.2 * std::sin(4 * std::numbers::pi * o.damaged);
    o.damaged -= 1.5 * global.FT;
    if (o.damaged <= 0) {
        o.damaged = 0;
        o.scale = 1;
    }
}

void palm_take_world_model(oPalm& p, double model) {
    p.model = model;
    // Deriving the value from the id keeps it the same whenever the model is set again: id 100006
    // gives 2.
    p.cactusParts = model == CACTUS_MODEL ? static_cast<double>((p.id() - 100000) % 4) : 0;
}

void oPalm::create() {
    visible = false;
    z = 0;
    scale = sys::random_range(1.5, 2);
    sz = sys::random_range(1, 1.4);
    d = sys::random(360);
    sfspeed = sys::random_range(0.02, 0.04);
    for (int i = 0; i < 3; ++i) {
        cactusPartsShift[i] = sys::random_range(20, 100);
        cactusPartsScale[i] = sys::random_range(0.75, 1.25);
    }
    palm_take_world_model(*this, hooks().render.palm_model(global.world));
}

void oPalm::step() {
    y -= global.fspeed * global.T;
    // Growth waits until the palm is nearer than 1700, then takes 25 to 50 ticks depending on
    // sfspeed.
    if (y < 1700) {
        sf = std::min(sf + sfspeed * global.T, 1.0);
        sfc = grow_in_height(sf) / 9;
        sfcz = grow_in_width(sf);
    }
    s = scale * (1 - ui_page(true, 3));
    if (y < -50) rt::destroy(this);
}

void oDolphin::create() {
    visible = false;
    t = -0.2;
    side = sys::choose({-1, 1});
    sound = -1;
    pitch = sys::random_range(0.8, 1.2);
}

void oDolphin::step() {
    // The clock runs at half speed, so the leap from -0.2 to 1.2 lasts 2.8 s and the sound is due
    // after 1.2 s.
    t += 0.5 * global.FT;
    const oUIState* ui = rt::first<oUIState>();
    bool countdown = ui && ui->bce1337 >= 1;
    // A negative sound means no voice has started yet. A countdown only delays the sound, which
    // can still start late in the leap.
    if (t > 0.4 && sound < 0 && !countdown) {
        const oController* c = controller();
        audio::Play p;
        p.gain = global.soundsGain * (c && c->normalPlay != 0 ? 1 : 0.5);
        p.pitch = pitch * global.SLOMO;
        sound = static_cast<double>(audio::play("sndDolphin", p));
    }
    // Repeated each step so that a voice already playing follows changes in slow motion.
    if (sound >= 0) audio::set_pitch(static_cast<audio::Voice>(sound), pitch * global.SLOMO);
    if (t > 1.2) rt::destroy(this);
}


void register_obstacles(rt::Runtime& r) {
    r.register_class<oObstacle>();
    r.register_class<oColumn>();
    r.register_class<oShinyCorn>();
    r.register_class<oDolphinVertical>();
    r.register_class<oIcicle>();
    r.register_class<oSnowman>();
    r.register_class<oPalm>();
    r.register_class<oDolphin>();
}
