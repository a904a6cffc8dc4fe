/*
 * Runs short-lived visual effects, most of which advance an age by the frame time, derive
 * position, scale, colour or opacity from it and destroy themselves when it runs out. Explosions
 * also share a table in the controller: each claims a row at creation and rewrites it on every
 * step. The title logo instead follows the controller's intro values and goes when the intro ends.
 */
#include "gameplay/actors/effect_kinds.hpp"
#include "assets/names.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/text/fonts.hpp"
#include "platform/gfx/text.hpp"
#include "gameplay/actors/oPot.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double PI = std::numbers::pi;
}

void oDamageText::create() {
    d = sys::random_range(50, 110);
    l = sys::random_range(160, 240);
    // The sound waits one step so that the creator can set colorDown first.
    alarm_[0] = 1;
}

void oDamageText::alarm(int k) {
    if (k == 0 && colorDown == 255) play_nice_sound_slomo(snd::sndHurt126, 1, y / 2);
}

void oDamageText::step() {
    t += 1.5 * global.FT;
    const bool red = colorDown == 255;
    // Red numbers cover their flight in half the time and then hang still until they fade.
    double tt = std::min(red ? t * 2 : t, 1.0);
    // The sine slows the flight toward its end, and the distance grows with the root of size: with
    // l 200, size 4 and tt 0.5 it is 200 * 0.707 * 2 = 283.
    double ll = l * std::sin(tt * PI / 2) * std::sqrt(std::max(size, 0.0));
    xshift = ll * std::cos(d * PI / 180);
    yshift = -ll * std::sin(d * PI / 180);
    scale = 0.4 * func_popdrop(1 - tt) * size;
    // Opaque up to t 0.5, then fading to 0 at t 1.
    alpha = std::sin(std::min((1 - t) * 2, 1.0) * PI / 2);
    if (t > 1) rt::destroy(this);
}

// Packs blue, green and red from the high byte down, with red fixed at 255. At t 1, v is 0.6, so
// green is floor(0.9 * 255) = 229 and blue is 0.
double explosion_colour(double t) {
    double v = 1 - 0.4 * t;
    double g = std::floor(std::clamp((v - 0.3) * 3, 0.0, 1.0) * 255);
    double b = std::floor(std::min(std::max((v - 0.8) * 10, 0.0), 1.0) * 255);
    return 255 + g * 256 + b * 65536;
}

void oExplosion::create() {
    oController* c = rt::first<oController>();
    if (c) {
        c->explosions += 1;
        // The table is a ring of 100 rows: after row 99 the next explosion takes row 0 again,
        // whatever it holds. A negative remainder is reset to 0 before it is used as an index.
        int row = to_int(c->explari) % 100;
        if (row < 0) row = 0;
        earn = row;
        c->explari = (row + 1) % 100;
        c->explar[row] = {static_cast<double>(id()), x, y, z, 16777215};
    }
    play_nice_sound_slomo(snd::sndExplosion, 1, y);
    alarm_[0] = 1;
}

void oExplosion::destroy() {
    if (oController* c = rt::first<oController>()) c->explosions -= 1;
}

void oExplosion::alarm(int k) {
    if (k == 0 && smoke == 1) poof_effect(x, y - 20, z, 20, global.QUALITY >= 3 ? 6 : 4, 0);
}

void oExplosion::step() {
    t += 10 * global.FT;
    if (t > 2.5) {
        rt::destroy(this);
        // Leaving here keeps a finished explosion from writing its row again.
        return;
    }
    color = explosion_colour(t);
    if (oController* c = rt::first<oController>()) c->explar[to_int(earn)] = {static_cast<double>(id()), x, y, z, color};
}

void oEffectParticle::create() { zs = sys::random(100); }

void oEffectParticle::step() {
    z = zs + 50 * t;
    t += global.FT;
    if (t > 1) {
        rt::destroy(this);
        return;
    }
    // Rises to 1 at t 0.25, then falls to about 0 at t 1.
    alpha = t < 0.25 ? 4 * t : 1 - (t - 0.25) * 1.333;
    ps = 2.5 * (1 + t);
}

void oSeizure::draw_gui() {
    const double uis = std::min(0.0018 * global.w, 0.001 * global.h);  // the GUI unit
    // The unit is divided by below, so an unmeasured screen must leave here.
    if (!(uis > 0) || global.TEXT.size() <= 122) return;
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::TextStyle style;
    style.xscale = style.yscale = 0.7 * uis;
    style.width = 0.8 * global.w / style.xscale;  // the wrap width is in unscaled font units
    style.use_colours = true;
    style.colours = gfx::Corners::all(16777215);
    gfx::draw_text_styled(global.w / 2, global.h / 2, global.TEXT[122], style);
    // The alignment is shared drawing state, so it is put back for later text.
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

double brv_depth() {
    double ratio = global.camratio;
    // Until the camera has measured the screen the aspect comes from the frame size.
    if (!(ratio > 0)) ratio = global.h > 0 ? global.w / global.h : 0;
    if (!(ratio > 0)) ratio = 9.0 / 16.0;
    // Narrow screens push the logo back: an aspect of 1 gives 430, 9:16 gives about 663.
    return 130 + 300 / ratio;
}

void oBRV::create() {
    set_jet_color(*this, 6356736, 16736256);
    y = brv_depth();
    z = 350;
    yp = y;
}

void oBRV::draw() { hooks().render.draw_self(*this); }

void oBRV::step() {
    const oController* c = rt::first<oController>();
    double introsin = c ? c->introsin : 1;
    if (hooks().render.tunnel_world(to_int(global.world))) {
        // yp keeps the depth of the step before, so it must be taken before y changes.
        yp = y;
        y = brv_depth() * introsin;
        z = 100;
    } else {
        y = brv_depth();
        z = 450 - 100 * introsin;
    }
    for (int i = 0; i < 2; ++i) {
        jet_scale[i] = sys::random_range(0.85, 1) * 2;
        columnz[i] = 10 * std::sin(global.GT * (0.04 + 0.005 * i));
    }
    if (c && c->intro == 0) rt::destroy(this);
}
