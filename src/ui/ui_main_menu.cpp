// The Main menu page's own layers: the play icon, the bottom bar, tap to play, and the back
// button that every other page shares.

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/run_control.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/random.hpp"
#include "ui/badges.hpp"
#include "ui/oUI.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// Draws the Main page's layers from easing factors and reads the same frame's input against the
// shapes it draws. The factors pagef and pagefc move in the step, so a tap here only sets page;
// the page machine then closes Main and opens the target once all other pages are at 0. A bar tap
// also prepares the target page's scrollers and flags. Going back runs the other way: the back
// button's layer merges its triggers into one call, which closes the topmost thing or moves page
// to its parent.
constexpr int SOUND_CONFIRM = snd::sndConfirm, SOUND_BACK = snd::sndBack;
constexpr int BAR_BUTTONS = 5, BAR_LAB = 2;
// The order is a contract: button i opens page i + 1 and takes entry i of buttonSprite and
// updateAvaliable and text 157 + i, so a reordered value needs all of these moved with it.
enum BarButton { BAR_POT, BAR_MAP, BAR_LAB_BUTTON, BAR_TOP, BAR_SET };

// Fast at first, then level: 0.5 gives about 0.71, and 0 and 1 stay put.
double eased(double f) { return std::sin(f * std::numbers::pi / 2); }

// Hue, saturation and value on 0..255, the hue wrapped; red in the low byte.
int hsv_colour(double hue, double sat, double val) {
    // The second fmod brings negative hues back into range: -10 becomes 246, then about 5.77 on
    // the six-sector wheel.
    double hh = std::fmod(std::fmod(hue, 256.0) + 256.0, 256.0) / 256.0 * 6;
    double s = std::clamp(sat, 0.0, 255.0) / 255, v = std::clamp(val, 0.0, 255.0) / 255;
    int sector = to_int(hh) % 6;
    // At hue 0, saturation 127 and value 255, f is 0, p and t are 128/255 and the first row gives
    // 255, 128, 128.
    double f = hh - std::floor(hh), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    auto byte = [](double c) { return static_cast<int>(std::lround(c * 255)); };
    return gfx::make_colour(byte(rgb[sector][0]), byte(rgb[sector][1]), byte(rgb[sector][2]));
}

bool pad_pressed_any(input::PadButton b) {
    for (int slot = 0; slot < input::PAD_SLOTS; ++slot)
        if (input::pad_pressed(slot, b)) return true;
    return false;
}

double menu_alpha(double a, bool blocked) { return blocked ? a / 2 : a; }

}  // namespace

void oUI::layer_play_icon() {
    const oController* c = rt::first<oController>();
    double playf = c ? c->playf : 0, playfc = c ? c->playfc : 0;
    // pagefc is at most 1, so from here on the alpha below could not rise above 0.
    if (playfc >= 1) return;
    // A func_popdrop value of 0 gives 1.2 uis on the open page and a value of 1 gives 0.7 uis; a
    // closed page halves either.
    double s = uis * (1.2 - 0.5 * func_popdrop(playf)) * (0.5 + 0.5 * pagefc[PAGE_MAIN]);
    gfx::draw_sprite_ext(gfx::sprite_find("sUiPlay"), 0, w, 0.75 * hh, s, s, 0, gfx::WHITE,
                         std::clamp(pagefc[PAGE_MAIN] - playfc, 0.0, 1.0));
}

// Drawing and hit testing share one loop, so each button is tested at the position it was just
// drawn at. The bar keeps drawing while Main slides out, until pagef reaches 0.
void oUI::layer_bottom_bar() {
    const oController* c = rt::first<oController>();
    if ((c && c->play != 0) || pagef[PAGE_MAIN] <= 0) return;
    set_font(0);
    gfx::set_halign(gfx::HAlign::centre);
    gfx::set_valign(gfx::VAlign::bottom);
    barFrame += 0.3 * global.T;
    double u = uis;
    for (int i = 0; i < BAR_BUTTONS; ++i) {
        bool current = page == i + 1;
        bool blocked = blockNotLab != 0 && i != BAR_LAB;
        bool badge = updateAvaliable[i] > 0;
        // w is the middle of the screen, so the five buttons sit at w - 200u to w + 200u.
        double bx = w + (i - 2) * 100 * u;
        // The chosen button stays in place while the others sink with the page: at pagefc 0.5 they
        // are 50u lower, at 0 their centre is on the bottom edge.
        double by = current ? hh - 100 * u : hh - 100 * u + (1 - pagefc[PAGE_MAIN]) * 100 * u;
        double s = current ? 0.8 * u * (1.5 - 0.5 * func_popdrop(1 - pagef[PAGE_MAIN])) : 0.8 * u;
        // Once another page is chosen, pagefc of Main follows the closing curve, 0.29 at half way.
        // The chosen button uses eased(pagef) instead, 0.71 there, so it outlasts its neighbours.
        double a = menu_alpha(current ? eased(pagef[PAGE_MAIN]) : pagefc[PAGE_MAIN], blocked);
        // The hue is drawn again on every frame, so the icon flickers; with this saturation no
        // channel falls below 128 and it stays pale.
        int tint = badge ? hsv_colour(sys::random(255), 127, 255) : gfx::WHITE;
        int icon = buttonSprite[i];

        gfx::set_texture_filter(false);
        if (badge) {
            // Each call draws a new offset, so x and y of both coloured ghosts move independently,
            // up to 5s each way.
            auto jitter = [s] { return sys::random_range(-5 * s, 5 * s); };
            gfx::draw_sprite_ext(icon, barFrame, bx + jitter(), by + jitter(), s, s, 0, gfx::RED, a);
            gfx::draw_sprite_ext(icon, barFrame, bx + jitter(), by + jitter(), s, s, 0, gfx::GREEN, a);
        }
        gfx::draw_sprite_ext(icon, barFrame, bx, by, s, s, 0, tint, a);
        gfx::set_texture_filter(true);

        // Up to a bottomTextLength of 5 the scale is fonts; 10 halves it, which keeps long labels
        // inside their columns.
        double ts = fonts * 5 / std::max(global.bottomTextLength, 5);
        gfx::draw_text_transformed_colour(bx, by + 84 * u, global.TEXT[157 + i], ts, ts, 0,
                                          gfx::Corners::all(tint), menu_alpha(pagefc[PAGE_MAIN], blocked));
        if (badge) {
            double nx = bx + 36 * s, ny = by - 25 * s;
            gfx::draw_sprite_ext(gfx::sprite_find("sUiNotification"), 0, nx, ny, s, s, 0, gfx::RED, a);
            gfx::set_valign(gfx::VAlign::middle);
            gfx::draw_text_transformed_colour(nx, ny, std::to_string(static_cast<long long>(updateAvaliable[i])),
                                              0.6 * s, 0.6 * s, 0, gfx::Corners::all(gfx::WHITE), a);
            // The next button's label is placed by its bottom edge, so the alignment must be back
            // before the loop goes on.
            gfx::set_valign(gfx::VAlign::bottom);
        }

        // page is read again for each button, so after a tap that changes it the remaining buttons
        // take no input. Columns are 90u wide at a 100u pitch, so one tap cannot hit two.
        if (page != PAGE_MAIN || normalUi != 1 || blocked || !c || c->mediumtap != 1) continue;
        // The button's column: its width, from just above the icon down to the screen's edge.
        if (std::abs(ptr.x - bx) <= 45 * u && ptr.y >= by - 45 * u && ptr.y <= hh) bottom_bar_tap(i, bx, by);
    }
    gfx::set_halign(gfx::HAlign::left);
    gfx::set_valign(gfx::VAlign::top);
}

void oUI::bottom_bar_tap(int i, double, double) {
    ui_sound(SOUND_CONFIRM);
    int target = i + 1;
    const std::string& name = pageName[target];
    bool badge = updateAvaliable[i] > 0;
    page = target;
    anal_screen(name);
    anal_event_ext("Menu button", name, badge ? "Notification" : "Common", 0);
    // Kept after page returns to Main, so the back button can follow this page's factor while it
    // slides out.
    buttonPage = target;
    switch (i) {
    case BAR_POT: {
        oHero* hero = rt::first<oHero>();
        double worn = hero ? hero->skin : global.skinSelected;
        // A worn pot that is not in the carousel centres the first pot.
        double place = 0;
        // The range is tested before the cast, because a negative or too large double has no valid
        // size_t value.
        if (worn >= 0 && worn < static_cast<double>(global.skinidreverse.size()))
            place = std::max(global.skinidreverse[static_cast<size_t>(worn)], 0.0);
        // ssd is one over the carousel's pitch, so dividing by it turns a place into a distance:
        // at a pitch of 200, place 3 scrolls to 600.
        skinscroll.x = ssd != 0 ? place / ssd : 0;
        buyButtonF = 0;
        if (hero) hero->redrawhp = 1;
        break;
    }
    case BAR_MAP:
        worldscroll.x = wsd != 0 ? global.world / wsd : 0;
        lockedLocationF = 0;
        hooks().services.request_server_time();
        break;
    case BAR_LAB_BUTTON:
        update_menu_avaliable();
        // With 0 the back button leaves the lab for its pageBack entry; 1 would send it to Scores.
        playLab = 0;
        break;
    // page already holds the target here and is put back within the same call, so Main does not
    // start to close.
    case BAR_TOP:
        if (hooks().services.game_service_signed_in() != 0) hooks().services.game_service_show_leaderboards();
        else hooks().services.game_service_login();
        page = PAGE_MAIN;  // the Top page never shows
        break;
    default:
        break;
    }
}

void oUI::layer_tap_to_play() {
    oController* c = rt::first<oController>();
    // The exact test against 1 can pass because the page machine snaps factors to their ends;
    // until then a tap made during the slide does not start a run.
    if (!c || c->play != 0 || c->moveIntro != 1 || pagef[PAGE_MAIN] != 1 || blockNotLab != 0 || c->warp != 0 ||
        normalUi != 1)
        return;
    bool tap = c->mediumtap == 1 && ptr.x >= w - 150 * uis && ptr.x <= w + 150 * uis && ptr.y >= 0.25 * hh &&
               ptr.y <= 0.75 * hh + 75 * uis;
    // The pad and devAutoplay skip the tap area but not the conditions above.
    if (!tap && !pad_pressed_any(input::PadButton::face1) && c->devAutoplay == 0) return;
    play_button();
    ui_sound(SOUND_CONFIRM);
}

void oUI::layer_back_button() {
    const oController* c = rt::first<oController>();
    int bp = std::clamp(to_int(buttonPage), 0, UI_PAGES - 1);
    // The button outlives its page: while pagef of the last bar page is above 0 it is still drawn,
    // sliding out.
    if (pagef[bp] > 0 || page == PAGE_INFO || donatShop != 0) {
        double k = page == PAGE_INFO ? 1 : std::min(1.0, pagefc[bp] + donatShopfc);
        // k moves the left edge from -160 uis at 0, through 0 at 0.8, to 40 uis at 1.
        double left = (5 * k - 4) * 40 * uis, bottom = (60 + 60 * global.monobrov) * uis;
        int arrow = gfx::sprite_find("sUiBackArrow");
        // Sprites are placed by their origin, so these offsets put the arrow's left and bottom
        // edges on left and bottom, in line with the text.
        double ax = left + gfx::sprite_xorigin(arrow) * fonts;
        double ay = bottom - (gfx::sprite_height(arrow) - gfx::sprite_yorigin(arrow)) * fonts;
        double tx = left + (gfx::sprite_width(arrow) + 8) * fonts;
        set_font(1);
        gfx::set_halign(gfx::HAlign::left);
        gfx::set_valign(gfx::VAlign::bottom);
        for (int pass = 0; pass < 2; ++pass) {  // the black shadow, then the button
            double d = pass == 0 ? 3 * uis : 0, a = pass == 0 ? 0.5 : 1;
            int col = pass == 0 ? gfx::BLACK : gfx::WHITE;
            gfx::draw_sprite_ext(arrow, 0, ax + d, ay + d, fonts, fonts, 0, col, a);
            gfx::draw_text_transformed_colour(tx + d, bottom + d, global.TEXT[149], fonts, fonts, 0,
                                              gfx::Corners::all(col), a);
        }
        gfx::set_valign(gfx::VAlign::top);
    }

    // Pages without a back button of their own (Top, Scores, Intro) ignore every trigger,
    // also while the last page's button is still sliding out: a back there would skip the
    // Scores page's own way out.
    int p = to_int(page);
    if (p == PAGE_MAIN || p == PAGE_TOP || p == PAGE_SCORES || p == PAGE_INTRO || loading != 0) return;
    double corner_h = 120 * uis + (global.monobrov ? 0.03 * hh : 0);
    // The whole corner counts, not the drawn arrow, so the tap area does not move with the slide.
    bool corner_tap = c && c->mediumtap == 1 && ptr.x >= 0 && ptr.x <= 120 * uis && ptr.y >= 0 && ptr.y <= corner_h;
    bool trigger = corner_tap || (c && c->swiperight != 0) || input::key_pressed(input::key::BACKSPACE) ||
                   pad_pressed_any(input::PadButton::face2);
    if (trigger) back_action();  // one action per frame, however many triggers came together
}

// Closes one thing per call, in order: pbm first, then the overlay's claim on the trigger, and
// only then the page itself.
void oUI::back_action() {
    if (pbm != 0) {
        pbm = 0;
        ui_sound(SOUND_BACK);
        return;
    }
    if (donatShopAtStep != 0) return;  // the golden-corn overlay's close rule takes the trigger
    oController* c = rt::first<oController>();
    oHero* hero = rt::first<oHero>();
    if (page == PAGE_POTS) {
        if (hero && hero->skin != lastskin) hero->rolljiggle = 1;
        change_skin(lastskin, 1);
        if (hero) hero->redrawhp = 1;
    } else if (page == PAGE_LAB && c) {
        // spage 2 is the mates carousel. Leaving it gives the hero its pot, jet and its skin's own
        // hat again and removes the mate on show; -1 marks that there is none.
        if (c->spage == 2) {
            if (hero) {
                hero->drawPot = 1;
                hero->drawJet = 1;
                hero->hat = skin_value(hero->skin, SKIN_HAT);
                hero->rolljiggle = 1;
            }
            if (rt::Instance* mate = rt::runtime().find(to_int<rt::InstanceId>(c->labMate))) rt::destroy(mate);
            c->labMate = -1;
            matescroll.y = 0;
        }
        // With neither 1 nor 2 set, both lab carousels' factors run back to 0.
        c->spage = 0;
    }
    int p = std::clamp(to_int(page), 0, UI_PAGES - 1);
    page = p == PAGE_LAB && playLab == 1 ? double(PAGE_SCORES) : pageBack[p];
    anal_screen(pageName[to_int(page)]);
    ui_sound(SOUND_BACK);
}
