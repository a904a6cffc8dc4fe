#include "gameplay/actors/oPot.hpp"

#include "assets/names.hpp"
#include "core/helpers.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/input.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool is_hero(const rt::Instance& i) { return rt::runtime().is_ancestor(i.kind(), static_cast<int>(KindId::oHero)); }

double page_open(int page) {
    const oUIState* ui = rt::first<oUIState>();
    return ui && page < static_cast<int>(ui->pagefc.size()) ? ui->pagefc[page] : 0.0;
}

int channel(double colour, int shift) { return (static_cast<long long>(colour) >> shift) & 255; }

double merge_colour(double a, double b, double f) {
    double out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double c = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * f;
        out += static_cast<double>(static_cast<long long>(std::clamp(std::round(c), 0.0, 255.0)) << shift);
    }
    return out;
}

// Moves v toward target by the fraction f.
double ease_toward(double v, double target, double f) { return v + (target - v) * f; }

}  // namespace

void oPot::create() {
    visible = false;  // the opaque pass runs the draw handler, the runtime never does
    zm = sys::random_range(0.065, 0.075);
    zt = sys::random(2 * std::numbers::pi);
    xprev = x;
    yprev = y;
    drawx = x;
    drawy = y;
    drawz = z;
    hpp = hp;
    pyraheadSpeed = sys::random_range(2, 3) * sys::choose({-1, 1});
    dialogxp = x;
    dialogyp = y;
}

bool oPot::judge_hit_points() {
    bool armed = false;
    if (hp == hpp) return false;
    if (hp < hpp) {
        const oController* c = rt::first<oController>();
        bool level_won = c && c->endOfLevel != 0;
        bool hit = shield <= 0 && brainform <= 0 && died == 0 && !level_won;
        if (hit) {
            if (!(c && c->scrshtMode != 0)) {
                // A body already at 0 or below keeps its running flash, so its death (due
                // when the flash is over) is not put off by every further loss.
                if (hpp > 0) damaged = 0.25, armed = true;
                hpf = 1 + std::fabs(hpf - 1);
                if (damagePause > 0) hp = hpp;
                else if (is_hero(*this)) damagePause = 0.4;
            }
            play_nice_sound_slomo(sys::choose({124, 125, 126, 127}), 1, y);
        } else {
            hp = hpp;
            if (is_hero(*this)) gamepad_vibration(1, 1, 5);
        }
    }
    hpp = hp;
    return armed;
}

void oPot::step() {
    z = 50 + std::sin(zt + global.GT * zm) * (10 - 7 * page_open(3));
    hxs = std::sin(zt + 0.05 * global.GT);
    hys = 1.5 * std::sin(0.1 * (zt + global.GT));
    hit_flash_armed = judge_hit_points();
    jet_scale = 0.925 + 0.075 * random_time_x(global.GT);
    calc_bullet_light(*this);

    if (is_hero(*this) || skyfallSign != 1) return;
    const oController* c = rt::first<oController>();
    bool in_play = c && c->play != 0;
    if (!in_play || destructionTimer > 0) {
        if (destructionTimer == 0) {
            destructionTimer = sys::random(2);
            character_id = 0;
        } else {
            destructionTimer -= global.FT;
            if (destructionTimer <= 0) {
                skyfallSign = 0;
                play_nice_sound_slomo(snd::sndBeam, 1, y);
                poof_effect(x, y, z, 15, global.QUALITY >= 3 ? 9 : 6, 0);
            }
        }
    }
}

double knock_back_push(double knock, double y, double T) { return std::sqrt(knock) * T * std::max(1000 - y, 0.0) * 0.01; }

void oPot::end_step() {
    const double T = global.T;
    knockBack = std::max(0.0, knockBack - 0.1 * T);
    double ys = knock_back_push(knockBack, y, T);
    if (path == -1) {
        x += hsped * T;
        if (is_hero(*this)) {
            const oController* c = rt::first<oController>();
            double pamp = c ? c->pamp : 200;
            x = std::clamp(x, -pamp, pamp);
        }
        y += vsped * T + ys;
    } else {
        x = x * side + csx;
        csy += ys;
        y += csy;
    }
    y = std::min(1900.0, y);

    if (skyfall > 0) {
        dirx = diry = 0;
    } else if (T > 0) {  // a standing clock leaves the lean as it was
        double xx = std::clamp(xprevious - x, -16.0, 16.0);
        const oController* c = rt::first<oController>();
        bool hero_in_game = is_hero(*this) && !(c && c->intro != 0);
        double yy = std::clamp(hero_in_game ? -0.5 * global.fspeed : yprevious - y, -16.0, 16.0);
        double f = std::min(0.2 * T, 1.0);
        dirx = ease_toward(dirx, 5 * xx / T, f);
        diry = std::max(ease_toward(diry, 5 * yy / T, f), -20.0) * (1 - page_open(3));
    }
    dirzf = 5 * std::sin(zt + 0.019 * global.GT);
    diryf = dirx + 2 * hxs;
    dirxf = -diry + 2 * hys;
    double hf = std::min(0.1 * T, 1.0);
    hdirx = ease_toward(hdirx, dirx, hf);
    hdiry = ease_toward(hdiry, diry, hf);
    xprev = xprevious;
    yprev = yprevious;
    drawx = x;
    drawy = y;
    drawz = z;
}

void oPot::draw() {
    // The hit flash runs down whether or not the pot itself is shown: a body drawn without
    // its pot (the flying eyes, the disruptor) would otherwise never reach its death.
    if (skyfall > 0) return;
    check_if_damaged(*this);
}

double check_if_damaged(oPot& self) {
    if (self.damaged <= 0) return 1;
    double s = 1 + 0.4 * std::sin(4 * std::numbers::pi * self.damaged);
    self.damaged = std::max(self.damaged - 1.5 * global.FT, 0.0);
    return s;
}

double jet_mix_colour(double up, double down) { return merge_colour(merge_colour(up, down, 0.5), 16777215, 0.3); }

bool advance_skyfall(oPot& self) {
    if (self.skyfall > 0) {
        if (self.skyfallSign == 1) {
            self.skyfall -= global.FT;
        } else {
            self.skyfall += global.FT;
            if (self.skyfall > 0.2) {
                rt::destroy(&self);
                return true;
            }
        }
        if (self.skyfall < 0) self.skyfall = 0;
        if (self.skyfall == 0) play_nice_sound_slomo(snd::sndBeam, 1, 0);
    } else if (self.skyfallSign == 0) {
        self.skyfall += global.FT;
    }
    return false;
}

void draw_other_bodies() {
    rt::for_each<oPot>([](oPot& p) {
        // The opaque pass draws the hero, the enemies and the mates (and runs every body's
        // sky-fall timers); the walk draws only the bodies it leaves out.
        if (rt::cast<oHero>(&p) || rt::cast<oEnemy>(&p) || rt::cast<oMate>(&p)) return;
        rt::runtime().perform_draw(&p);
    });
    // The bullet flashes age in the transparent pass, which draws them between ageing and removal.
}
