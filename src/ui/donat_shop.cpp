/*
 * Runs and draws the overlay tile that offers a rewarded video. donat_shop_step moves the open
 * factor donatShopf towards the state asked for by donatShop and plays the pickups;
 * draw_donat_shop turns that factor into size and alpha, draws the tile and then reads the input.
 * Closing only sets donatShop to 0, and the following steps fade the tile out. All of this state
 * lives in oUIState, so the step and the draw share nothing else.
 */
#include "ui/donat_shop.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/colors.hpp"
#include "ui/hud_common.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int SOUND_CONFIRM = snd::sndConfirm, SOUND_BACK = snd::sndBack, SOUND_GOLDEN_CORN = snd::sndGoldenCorn;
constexpr int PLATE = spr::sSkyStrip, FRAME = spr::sCardFrame;
constexpr double TILE_W = 256, TILE_H = 448;

void play_pickup(double pitch) {
    audio::Play p;
    p.gain = 0.75 * global.soundsGain;
    p.pitch = pitch;
    audio::play("sndGoldenCornPickup", p);
}

// The watch caption on one line: its first "#" and its first line break become spaces.
std::string watch_caption() {
    std::string t = global.TEXT[54];
    if (size_t i = t.find('#'); i != std::string::npos) t[i] = ' ';
    if (size_t i = t.find('\n'); i != std::string::npos) t[i] = ' ';
    return t;
}

// Stretches the whole sprite to w by h tile units at scale q, centred on (x, y). A 64 wide sprite
// with w 256 and q 0.5 is drawn 128 wide, from x - 64, at scale 2. A sprite that does not exist
// draws nothing.
void draw_piece(int sprite, double x, double y, double w, double h, double q, int top, int bottom, double alpha) {
    if (!gfx::sprite_exists(sprite)) return;
    double sw = gfx::sprite_width(sprite), sh = gfx::sprite_height(sprite);
    gfx::draw_sprite_general(sprite, 0, 0, 0, sw, sh, x - w * q / 2, y - h * q / 2, w * q / sw, h * q / sh, 0,
                             gfx::Corners::vertical(top, bottom), alpha);
}

void draw_tile(oUIState& ui, double X, double Y, double q, double a) {
    const double G = global.GTA;
    const int c1 = make_color_hsv_old(-G, 127, 255), c2 = make_color_hsv_old(-G - 35, 255, 225);
    const int pale = make_color_hsv_old(-G, 50, 255);
    // The glow shines around the tile from behind its plate: over the plate it would wash out
    // the dark behind the captions.
    gfx::draw_sprite_ext(sprite_named("sShadow"), 1, X, Y, 4 * q, 6 * q, 0, c1, 0.5 * a);
    draw_piece(PLATE, X, Y, TILE_W, TILE_H, q, make_color_hsv_old(1.3 * G, 190, 127), make_color_hsv_old(G, 230, 63), a);
    // Swings the icon between 0.9 and 1.0 of the tile's scale.
    double breath = q * (0.95 + 0.05 * std::sin(-0.1 * G));
    gfx::draw_sprite_ext(sprite_named("sDonatIcons"), 0, X, Y, breath, breath, 5 * std::sin(-0.05 * G), gfx::WHITE, a);
    if (gfx::sprite_exists(FRAME))
        gfx::draw_sprite_general(FRAME, 0, 0, 0, TILE_W, TILE_H, X - TILE_W / 2 * q, Y - TILE_H / 2 * q, q, q, 0,
                                 gfx::Corners::vertical(c1, c2), a);

    set_font(1);
    const std::string watch = watch_caption();
    double tw = gfx::text_width(watch);
    // The caption only ever shrinks to fit: a width of 320 gives 256 / 320 = 0.8 and so a scale of
    // 0.64 q, while one of 256 or less keeps 0.8 q. An empty text has no width to divide by and
    // counts as fitting.
    double ws = 0.8 * q * std::min(1.0, tw > 0 ? TILE_W / tw : 1.0);
    draw_text_shadowed(X, Y + (187 + global.fontShift) * q, watch, ws, c1, c1, a, 3 * q);

    // The header keeps inside the tile whatever the language makes of it.
    const bool japanese = global.LANGUAGE == LANGUAGE_JAPANESE;
    const std::string& bonus = global.TEXT[68];
    double sep = japanese ? 48 : 42;
    double bw = gfx::text_width_ext(bonus, sep, -1);
    double bs = 0.85 * q * std::min(1.0, bw > 0 ? 0.85 * TILE_W / bw : 1.0);
    double by = Y - (japanese ? 160 : 180) * q;
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::middle);
    gfx::draw_text_ext_transformed_colour(X + 4 * q, by + 4 * q, bonus, sep, -1, bs, bs, 0,
                                          gfx::Corners::all(gfx::BLACK), 0.5 * a);
    gfx::draw_text_ext_transformed_colour(X, by, bonus, sep, -1, bs, bs, 0, gfx::Corners::all(pale), a);

    // Without this font the amount is drawn in font 1, which is still set from the captions. Font
    // 1 is set again afterwards, so later text does not inherit the amount's font.
    if (gfx::font_exists(global.fontAd)) gfx::set_font(global.fontAd);
    const std::string amount = number_text(hooks().services.get_inapp_value(0));
    draw_text_shadowed(X - 10 * q, Y + 145 * q, amount, 1.3 * q, pale, pale, a, 5 * q);
    set_font(1);
    (void)ui;
}

void take_input(oUIState& ui, oController& c, double X, double Y, double g) {
    // Comparing with exactly 1 works because donat_shop_step snaps the factor. While the tile
    // opens or closes, or the loading overlay is up, input is ignored.
    if (ui.donatShopf != 1 || ui.loading != 0) return;
    bool on_tile = false;
    // The hit box uses the plain scale g, not the animated one, so the elastic swing does not move
    // its edges.
    if (c.mediumtap != 0 && tap_in(c, X - 120 * g, Y - 220 * g, X + 120 * g, Y + 220 * g)) {
        on_tile = true;
        bool started = hooks().services.ads_rewarded(0) == 1;
        play_nice_sound(SOUND_CONFIRM, 0, 0);
        // The golden-corn sound promises the reward: only for a video that really started.
        if (started) play_nice_sound(SOUND_GOLDEN_CORN, 1, 0);
        // Restarts the press bounce: draw_donat_shop applies the elastic scale while elasticButton
        // is 0.
        ui.elasticButtonF = 0;
        ui.elasticButton = 0;
    }
    // A tap that started a video raised the loading overlay: it does not close the tile.
    if (ui.loading != 0) return;
    // A tap on the tile that started no video leaves it open, since on_tile rules out the outside
    // tap; the back key and a right swipe still close it.
    if ((c.mediumtap != 0 && !on_tile) || back_key() || c.swiperight != 0) {
        ui.donatShop = 0;
        // With -1 the next opening differs from index 0 at once and plays its first pickup.
        ui.donatCornsSnd = -1;
        play_nice_sound(SOUND_BACK, 0, 0);
    }
}

}  // namespace

int donat_shop_sound_index(double f) { return static_cast<int>(std::ceil(5 * f - 0.99)); }

double donat_shop_unit(const oUIState& ui) {
    // The tighter of the two screen limits wins: in orientation 1, 1400 by 900 gives min(600, 200)
    // = 200, a scale of about 0.78.
    double S = global.SCREEN_ORIENTATION == 1 ? std::min(2.0 / 3 * ui.hh, ui.ww / 7) : std::min(ui.ww / 3.5, ui.hh / 5);
    return S / TILE_W;
}

void donat_shop_step(oUIState& ui) {
    double TA = global.TA;
    if (ui.donatShop == 1) {
        ui.donatShopf = std::min(ui.donatShopf + 0.03 * TA, 1.0);
        // Adding fractions may stop a hair short of the end, so both ends are snapped; the tests
        // for fully open and fully closed depend on it. At TA 1 opening takes 34 steps and closing
        // 10.
        if (ui.donatShopf > 1 - 1e-9) ui.donatShopf = 1;
        int index = donat_shop_sound_index(ui.donatShopf);
        if (index != ui.donatCornsSnd) {
            // The pitch uses the previous index, -1 to 4, so the six pickups climb from 0.9 to
            // 1.4. A step that jumps several indices plays one sound.
            play_pickup(1 + 0.1 * ui.donatCornsSnd);
            ui.donatCornsSnd = index;
        }
    } else {
        ui.donatShopf = std::max(ui.donatShopf - 0.1 * TA, 0.0);
        if (ui.donatShopf < 1e-9) ui.donatShopf = 0;
    }
    ui.donatShopfc = std::sin(ui.donatShopf * PI / 2);
}

void draw_donat_shop(oUIState& ui, bool input) {
    oController* c = rt::first<oController>();
    if (ui.donatShopf <= 0 || !c) return;
    double g = donat_shop_unit(ui);
    // Opening reaches the end of its bounce at two thirds of the factor; closing follows the
    // factor directly, without a bounce.
    double a = ui.donatShop == 1 ? func_bounce(std::clamp(1.5 * ui.donatShopf, 0.0, 1.0)) : ui.donatShopf;
    // The tile grows from half size to full: 0.475 g at a 0, 0.95 g at a 1. Only the alpha is
    // capped at 1 below, so an overshoot of the bounce would still show in the size.
    double q = 0.95 * g * (0.5 + 0.5 * a);
    if (ui.elasticButton == 0) q *= func_elastic(ui.elasticButtonF);
    double X = ui.w, Y = ui.h;
    draw_tile(ui, X, Y, q, std::min(a, 1.0));
    if (input) take_input(ui, *c, X, Y, g);
}
