/*
 * Runs the page where pots are looked at, worn and bought. build_skins_list decides which pots the
 * strip holds and in which order; draw_page_pots then turns the scroll position into a centred pot
 * each frame, and that pot drives everything after it. The strip is rendered in 3D into a surface,
 * laid over the screen with a halo, and followed by the texts and the button. The buy test comes
 * last because it needs the button's width from the same frame. A purchase changes ownership and
 * balance, rebuilds the list and saves.
 */
#include "ui/page_pots.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "core/text/utf8.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"
#include "render/materials.hpp"
#include "ui/badges.hpp"
#include "ui/hud_common.hpp"
#include "ui/oUI.hpp"
#include "ui/scroller.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double PI = std::numbers::pi;
constexpr int SOUND_TICK = snd::sndTick, SOUND_CUE = snd::sndRefuse, SOUND_BOUGHT = snd::sndPurchase;
constexpr int PLATE_BLUE = 14483456, GOLD_TOP = 15007743, GOLD_BOTTOM = 54271;

// The texts of the latest frame. draw_page_pots empties it and each helper fills in only what it
// really drew, so an empty field means that piece was not shown.
PotsTexts drawn;

// Before a controller exists the saved level stands in, so the list can be built without one.
double current_level() {
    const oController* c = rt::first<oController>();
    return c ? c->level : global.SECURE_LEVEL;
}

// The carousel entry at round(skinroll), clamped to the list.
double centred_pot(const oUIState& ui) {
    // An empty list has to be caught here, since the upper bound below would be -1 and std::clamp
    // needs it to be no less than 0. A roll of 2.6 picks index 3.
    if (ui.potsList.empty()) return 0;
    double i = std::clamp(std::round(ui.skinroll), 0.0, ui.potsList.size() - 1.0);
    return ui.potsList[static_cast<size_t>(i)];
}

bool golden(double pot) { return skin_value(pot, SKIN_CURRENCY) != 0; }
// Returns a reference, so that buy can take the price straight from the right balance.
double& balance_of(double pot) { return golden(pot) ? global.SECURE_DONAT : global.SECURE_MONEY; }

// A plate of the page: sRectangle in blue, w x h, centred on (x, y).
void draw_blue_plate(double x, double y, double w, double h, double alpha) {
    int s = sprite_named("sRectangle");
    if (!gfx::sprite_exists(s)) return;
    gfx::draw_sprite_ext(s, 0, x - w / 2, y - h / 2, w / gfx::sprite_width(s), h / gfx::sprite_height(s), 0,
                         PLATE_BLUE, alpha);
}

// --- the 3D strip ---

void light_pot(double c, int model) {
    // c runs from 0 for a far pot to 1 for the centred one and moves the light from the sky's
    // colour to white.
    gfx::set_light_directional(0, -0.5, 0.25, -0.5, merge_colour(global.skycol, gfx::WHITE, c));
    gfx::set_light_enable(0, true);
    // The other light slots are switched off, so that lights left on by the scene do not reach the
    // pots.
    for (int k = 1; k < gfx::LIGHT_SLOTS; ++k) gfx::set_light_enable(k, false);
    // A model without an entry counts as 0, and the ambient light then uses the floor of 0.6. An
    // entry of 0.9 would mix it nine tenths toward white.
    double hd = model >= 0 && model < static_cast<int>(global.HDRI.size()) ? global.HDRI[model] : 0.0;
    int lit = merge_colour(global.acol, gfx::WHITE, std::max(0.6, hd));
    gfx::set_ambient(merge_colour(global.acol, lit, c));
}

// A locked pot shows only its outline, whatever its material. A material not listed here sets no
// shader at all, which works because render_strip resets the shader after each pot.
void shade_pot(double pot) {
    if (pot_locked(pot)) {
        gfx::shader_set(gfx::shader_find("shader_silhouette_black"));
        return;
    }
    switch (static_cast<int>(skin_value(pot, SKIN_MATERIAL))) {
        case MATERIAL_CUBEMAP: set_shader_cubemap(skin_value(pot, SKIN_PARAM)); break;
        case MATERIAL_NORMAL_OUTPUT: set_shader_normal_output(); break;
        default: break;
    }
}

// The pots near the centre, rendered once into surf under the preview eye.
void render_strip(oUIState& ui) {
    // The surface is as wide as the screen and 0.35 of its height; composite_strip places it at
    // 0.65 of the height, so it ends at the bottom edge.
    int sw = static_cast<int>(ui.ww), sh = static_cast<int>(std::floor(0.35 * ui.hh));
    if (!gfx::surface_exists(static_cast<int>(ui.surf))) ui.surf = gfx::surface_create(sw, sh);
    if (!gfx::surface_set_target(static_cast<int>(ui.surf))) return;
    gfx::clear(gfx::BLACK, 0);
    gfx::set_depth_test(true);
    gfx::set_depth_write(true);
    gfx::set_lighting(true);
    gfx::set_fog(false, 0, 0, 1);
    gfx::set_cull(gfx::Cull::counter_clockwise);
    // The pot materials take their reflections from the shared eye; the camera puts it back
    // in the next step.
    global.camx = 0;
    global.camy = -22.15;
    global.camz = 13.3;
    double ratio = global.camratio > 0 ? global.camratio : 1;
    // The strip has the full width but only 0.35 of the height, so the aspect is divided by 0.35:
    // a ratio of 0.5625 becomes about 1.61.
    gfx::set_perspective({0, -22.15, 13.3}, {0, -1.3, 2.3}, {0, 0, 1}, 30, ratio / 0.35, global.cammin,
                         global.cammax);
    double n = static_cast<double>(ui.potsList.size());
    // Only pots that can be in view are drawn. With a ratio of 0.5625 the reach is 1.8 entries, so
    // a roll of 2 gives 1 to 3. For an empty list last is -1 and the loop does not run.
    double first = std::max(std::ceil(ui.skinroll - 3.2 * ratio), 0.0);
    double last = std::min(std::floor(ui.skinroll + 3.2 * ratio), n - 1);
    double grow = 0.4 + 0.6 * ui.pagefc[PAGE_POTS];
    for (double i = first; i <= last; ++i) {
        double pot = ui.potsList[static_cast<size_t>(i)];
        int model = static_cast<int>(skin_value(pot, SKIN_MODEL));
        // Closeness to the centre: 1 for the centred pot, about 0.29 one entry away, 0 from two
        // entries on. It sets both light and size, and a far pot is half as large as the centred
        // one.
        double c = 1 - std::sin(std::min(std::fabs(i - ui.skinroll) * 0.5, 1.0) * PI / 2);
        light_pot(c, model);
        double s = 0.075 * (0.75 + 0.75 * c) * grow;
        // The spacing follows the screen's ratio up to 0.56 and then stays at 9.24 units, so wide
        // screens show more pots instead of wider gaps.
        gfx::set_world(gfx::build_matrix((i - ui.skinroll) * -16.5 * std::min(ratio, 0.56), 0, 0, 0, 0, -global.GT,
                                         s, s, s));
        shade_pot(pot);
        draw_model(model);
        gfx::shader_reset();
    }
    gfx::set_world(gfx::Mat4(1.0f));
    // The target is released before the 3D view ends, and the ambient light goes back to the
    // world's colour because it was changed for each pot.
    gfx::surface_reset_target();
    stop3d();
    gfx::set_ambient(global.acol);
}

// The glow under the strip, the strip's halo and the strip itself.
void composite_strip(const oUIState& ui) {
    int g = sprite_named("sGradient");
    if (gfx::sprite_exists(g))
        gfx::draw_sprite_ext(g, 0, ui.w, ui.hh, ui.ww / gfx::sprite_width(g), 0.25 * ui.hh / gfx::sprite_height(g), 0,
                             gfx::WHITE, 0.5 * ui.pagefc[PAGE_POTS]);
    int surf = static_cast<int>(ui.surf);
    // If the surface could not be made there is nothing to lay over the screen, and only the glow
    // remains.
    if (!gfx::surface_exists(surf)) return;
    double top = 0.65 * ui.hh, f = ui.pagef[PAGE_POTS];
    // Eight shifted silhouettes form the outline, and without the shader it is left out. Its
    // opacity is the square of the open factor, so at 0.5 it has only 0.25.
    if (gfx::shader_set(gfx::shader_find("shader_silhouette_alpha"))) {
        for (int k = 0; k < 8; ++k) {
            double a = k * PI / 4;
            gfx::draw_surface_ext(surf, 5 * ui.uis * std::cos(a), top - 5 * ui.uis * std::sin(a), 1, 1, 0, gfx::WHITE,
                                  f * f);
        }
        gfx::shader_reset();
    }
    gfx::draw_surface_ext(surf, 0, top, 1, 1, 0, gfx::WHITE, ui.pagefc[PAGE_POTS]);
}

// --- the purchase ---

void buy(oUI& ui, double pot) {
    double price = skin_value(pot, SKIN_PRICE);
    double& balance = balance_of(pot);
    // A balance equal to the price is enough. Ownership and payment are both changed before
    // anything is recomputed, and save comes after them, so a single save covers the two together.
    if (balance >= price) {
        size_t p = static_cast<size_t>(pot);
        // The ownership list may be shorter than the pot's number; it grows with zeros, which
        // count as not owned.
        if (global.SECURE_OWNPOT.size() <= p) global.SECURE_OWNPOT.resize(p + 1, 0);
        global.SECURE_OWNPOT[p] = 1;
        balance -= price;
        calc_hp();
        update_menu_avaliable();
        // The list depends on ownership, so it has to be rebuilt after the pot is marked.
        build_skins_list(ui);
        save();
        double sound = skin_value(pot, SKIN_SOUND);
        if (sound >= 0) ui_sound(static_cast<int>(sound));
        ui_sound(SOUND_BOUGHT);
        // Tells draw_buy_button to close with a plain sine instead of the bounce, until a pot not
        // owned is centred again.
        ui.justBoughtAnim = 1;
        if (golden(pot)) ui.cheesef = 0;
        else ui.popcornf = 0;
        // The bought pot is the one to keep from now on, also when this tap leaves the page.
        ui.lastskin = pot;
        std::string name = global.TEXT[static_cast<size_t>(skin_value(pot, SKIN_NAME)) % global.TEXT.size()];
        log(name + " bought at " + time_string_from_seconds(std::floor(global.totalTime)) +
            " Money: " + number_text(global.SECURE_MONEY));
        anal_event_ext("Pot", number_text(pot), number_text(global.SECURE_MONEY), global.totalTime);
    } else if (golden(pot)) {
        // Too little of the golden currency opens the shop; for the other currency the cue sounds
        // and the shortfall is noted below. A price of 500 against a balance of 320 leaves 180.
        ui.donatShop = 1;
    } else {
        play_nice_sound(SOUND_CUE, 1, 0);
        ui.pbm = 1;
        ui.popcornBuyAmount = price - balance;
    }
}

// --- the texts and buttons ---

struct Look {
    int top, bottom;
};

// The plate is sized from the measured name, so the page's font must be set before this call. At s
// 0 nothing is drawn or recorded.
void draw_name_plate(oUI& ui, double pot, Look look) {
    double s = ui.fonts * ui.pagefc[PAGE_POTS];
    if (s <= 0) return;
    std::string name = global.TEXT[static_cast<size_t>(skin_value(pot, SKIN_NAME)) % global.TEXT.size()];
    // Masked before measuring, so that the plate fits the question marks and not the hidden name.
    if (pot_locked(pot)) name = question_marks(name);
    double anchor = 0.96 * ui.hh;
    double tw = gfx::text_width(name);
    draw_blue_plate(ui.w, anchor - 52 * s + 32 * s, (tw + 32) * s, 64 * s, 1);
    draw_text_shaded(ui.w, anchor - 20 * s, name, s, look.top, look.bottom, 1);
    drawn.name = name;
}

// Shows the bonus times ten, so 3 reads as +30. It uses the kept buyHpBonus and not the centred
// pot's own, so the bubble can shrink with its old number after the strip moves on to an owned
// pot.
void draw_hp_bubble(oUI& ui, Look look) {
    double e = ui.fonts * std::sin(ui.pagefc[PAGE_POTS] * ui.buyButtonF * PI / 2);
    if (e <= 0) return;
    std::string text = "+" + number_text(ui.buyHpBonus * 10) + " " + global.TEXT[153];
    double y = 0.6 * ui.hh;
    draw_blue_plate(ui.w, y, 180 * e, 64 * e, 1);
    draw_text_shaded(ui.w, y, text, e, look.top, look.bottom, 1);
    drawn.bubble = text;
}

// The button with its caption, and under it the lock or the price; returns its plate's width.
double draw_buy_button(oUI& ui, double pot, bool owned, bool locked, Look look) {
    // The size follows both the page's and the button's open factor, so the button shrinks with
    // the page as well.
    double b = ui.fonts * ui.pagefc[PAGE_POTS] * 2 *
               (ui.justBoughtAnim != 0 ? std::sin(ui.buyButtonF * PI / 2) : func_bounce(ui.buyButtonF));
    std::string caption = locked ? "   " + global.TEXT[151] + " " + roman(skin_value(pot, SKIN_UNLOCK))
                                 : global.TEXT[152];
    double cw = gfx::text_width(caption), ch = gfx::text_height(caption);
    // The width is worked out before the early return, because the caller needs it for the tap
    // test even when nothing is drawn.
    double plate_w = (cw + 48) * b;
    if (b <= 0) return plate_w;
    draw_blue_plate(ui.w, ui.h, plate_w, (ch + 20) * b, 1);
    draw_text_shaded(ui.w, (locked ? 0.5 : 0.485) * ui.hh, caption, b, look.top, look.bottom, 1);
    drawn.caption = caption;
    // Over an owned pot the button is only closing. Its price belongs to the last pot not owned
    // and is left out.
    if (owned) return plate_w;
    double half = b / 2;
    if (locked) {
        // The lock stands in the caption's three leading spaces.
        double lx = ui.w - cw * b / 2 + gfx::text_width("   ") * b / 2;
        gfx::draw_sprite_ext(sprite_named("sLocked"), 0, lx, 0.5 * ui.hh, b / 4, b / 4, 0, gfx::WHITE, 1);
        return plate_w;
    }
    // The two trailing spaces keep room for the currency icon inside the centred text.
    std::string price = ui.buyPrice + "  ";
    double y = 0.528 * ui.hh;
    draw_text_shaded(ui.w, y, price, half, look.top, look.bottom, 1);
    drawn.price = ui.buyPrice;
    // The middle of those spaces. With a text 120 wide, spaces 20 wide and half 0.5, the text ends
    // 30 right of the centre and the icon sits at 25.
    double ix = ui.w + (gfx::text_width(price) - gfx::text_width("  ")) * half / 2;
    if (golden(pot)) {
        int corn = static_cast<int>(ui.cornsurf);
        // The corn picture is a surface, which may not exist at the moment; the price is then
        // shown without an icon.
        if (gfx::surface_exists(corn)) {
            double k = 0.7 * half;
            gfx::draw_surface_ext(corn, ix - gfx::surface_width(corn) * k / 2, y - gfx::surface_height(corn) * k / 2,
                                  k, k, 0, gfx::WHITE, 1);
        }
    } else {
        gfx::draw_sprite_ext(sprite_named("sPopcorn"), 0, ix, y, 0.6 * half, 0.6 * half, 0, gfx::WHITE, 1);
    }
    return plate_w;
}

}  // namespace

// A number below 0 or past the end of the list counts as not owned, so callers need no range
// check.
bool pot_owned(double pot) {
    return pot >= 0 && pot < static_cast<double>(global.SECURE_OWNPOT.size()) &&
           global.SECURE_OWNPOT[static_cast<size_t>(pot)] != 0;
}

// Reaching the unlock level exactly is enough, and an owned pot stays open even if the level is
// below it.
bool pot_locked(double pot) { return skin_value(pot, SKIN_UNLOCK) > current_level() && !pot_owned(pot); }

// Counts characters and not bytes, so a name with accented or Asian letters gets one mark per
// letter.
std::string question_marks(const std::string& text) { return std::string(utf8::length(text), '?'); }

void build_skins_list(oUIState& ui) {
    std::vector<double>& list = ui.potsList;
    // Pot 0 is put in first without a test and the loops start at 1, so the list is never empty
    // after this call.
    list.assign(1, 0);
    const std::vector<int>& order = global.skinid;
    for (size_t k = 1; k < order.size(); ++k) {
        double pot = order[k];
        // Tagged pots are left for the second pass, where the season or ownership decides.
        if (skin_value(pot, SKIN_TAG) != 0) continue;
        list.push_back(pot);
        if (pot_locked(pot)) break;  // the next pot to unlock ends the list
    }
    // Walks backwards because each pot is inserted right behind pot 0, which leaves the tagged
    // ones in their original order. With the order 0, 5, 7, 9 and tagged pots 5 and 9 admitted,
    // the list goes from 0, 7 to 0, 9, 7 and ends as 0, 5, 9, 7.
    for (size_t k = order.size(); k-- > 1;) {
        double pot = order[k], tag = skin_value(pot, SKIN_TAG);
        if (tag != 0 && (tag == global.season || pot_owned(pot))) list.insert(list.begin() + 1, pot);
    }
    ui.potsListSize = static_cast<double>(list.size());
    // The way back from a pot's number to its place in the list, with -1 for pots that are not in
    // it. It has to be rebuilt along with the list.
    global.skinidreverse.assign(std::max<size_t>(global.skins.size(), 1), -1);
    for (size_t i = 0; i < list.size(); ++i) {
        size_t p = static_cast<size_t>(list[i]);
        if (p >= global.skinidreverse.size()) global.skinidreverse.resize(p + 1, -1);
        global.skinidreverse[p] = static_cast<double>(i);
    }
    // One entry's scroll distance, the inverse of the factor that turns scroll into skinroll. With
    // ssd 0.01 the pitch is 100, and five pots give a scroll length of 400.
    double pitch = ui.ssd != 0 ? 1 / ui.ssd : 0;
    ui.skinscroll.round = pitch;
    ui.skinscroll.xlength = (ui.potsListSize - 1) * pitch;
}

const PotsTexts& pots_texts() { return drawn; }

std::string pots_texts_json() {
    nlohmann::json j = {{"name", drawn.name}, {"caption", drawn.caption}, {"price", drawn.price},
                        {"bubble", drawn.bubble}};
    return j.dump();
}

void draw_page_pots(oUI& ui) {
    // Emptied before the early return, so that a closed page reports no texts from an earlier
    // frame.
    drawn = {};
    if (ui.pagef[PAGE_POTS] <= 0) return;
    oController* c = rt::first<oController>();
    oHero* hero = rt::first<oHero>();
    const bool open = ui.normalUi == 1;

    // 1. scroll, and the pot in the middle
    if (open) scroll_framework(ui.skinscroll, 0, 0.75 * ui.hh, ui.ww, 0.25 * ui.hh);
    // Taken after the scroll update, so the pot, the strip and the texts all use this frame's
    // position.
    ui.skinroll = ui.skinscroll.xf * ui.ssd;
    const double pot = centred_pot(ui);
    // A repeat of a refused purchase belongs to the pot that was refused.
    if (pot != ui.potCentredWas) ui.triggerBuyButton = 0;
    ui.potCentredWas = pot;
    const bool locked = pot_locked(pot);
    // Ownership as the frame found it: a purchase in this frame is not a tap on an owned pot.
    const bool owned = pot_owned(pot);

    // 2. wear it and tick, only on the fully open page
    if (ui.pagef[PAGE_POTS] == 1) {
        // An unlocked pot is worn as soon as it is centred, even before it is bought. lastskin is
        // set only for owned pots and so remembers the one to go back to.
        if (!locked) change_skin(pot, 0);
        // The stored pot makes the tick sound once per change, and the page test keeps it silent
        // once another page has been chosen.
        if (pot != ui.skinPrevious && ui.page == PAGE_POTS) {
            if (hero) hero->redrawhp = 1;
            ui_sound(SOUND_TICK);
            ui.skinPrevious = pot;
        }
    }

    // 3 to 5. the pots, their glow and halo
    render_strip(ui);
    composite_strip(ui);

    // 6. the button's factor and the cue
    if (owned) {
        // The button closes twice as fast as it opens: ten frames against twenty when T is 1.
        ui.buyButtonF = std::max(ui.buyButtonF - 0.1 * global.T, 0.0);
        ui.lastskin = pot;
        ui.buySnd = 0;
    } else {
        ui.buyPrice = cost2kmb(skin_value(pot, SKIN_PRICE));
        ui.buyHpBonus = skin_value(pot, SKIN_HP);
        ui.buyButtonF = std::min(ui.buyButtonF + 0.05 * global.T, 1.0);
        ui.justBoughtAnim = 0;
        // The cue sounds once on reaching a pot not owned. Moving on to another such pot stays
        // silent until an owned one has been centred in between.
        if (ui.buySnd == 0) {
            ui_sound(SOUND_CUE);
            ui.buySnd = 1;
        }
    }

    // 7 to 11. texts and the button
    Look look = golden(pot) && skin_value(pot, SKIN_UNLOCK) <= current_level() ? Look{GOLD_TOP, GOLD_BOTTOM}
                                                                              : Look{gfx::WHITE, gfx::WHITE};
    // Set before the helpers run, because they measure their texts with the current font.
    set_font(1);
    draw_name_plate(ui, pot, look);
    draw_hp_bubble(ui, look);
    double plate_w = draw_buy_button(ui, pot, owned, locked, look);
    // The alignment goes back to top left for whatever is drawn after this page.
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);

    // 12. the buy test
    if (!owned && !locked && open && c) {
        // The width comes from the plate as just drawn, while the height is a fixed band of a
        // tenth of the screen around the middle.
        bool tap = c->mediumtap == 1 && std::fabs(ui.ptr.x - ui.w) <= plate_w / 2 && ui.ptr.y >= 0.45 * ui.hh &&
                   ui.ptr.y <= 0.55 * ui.hh;
        if (tap || ui.triggerBuyButton != 0) {
            // Cleared before the attempt, so one pending repeat leads to one purchase and not to
            // another in the next frame.
            ui.triggerBuyButton = 0;
            buy(ui, pot);
        }
    }

    // 13. a quick tap on an owned pot leaves the page
    if (owned && open && c && c->quicktap == 1 && std::fabs(ui.ptr.x - ui.w) <= 0.125 * ui.hh &&
        ui.ptr.y >= 0.25 * ui.hh)
        c->swiperight = 1;
}
