// The upgrade lab: the room that slides into the scene while the Lab page is open, the
// monitor on its two-link arm with the menus' picture on its screen, and the presses on that
// screen, which choose the monitor's screen and buy upgrade and mate levels.

#include "render/lab.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/developer.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/random.hpp"
#include "render/backdrop.hpp"
#include "render/camera.hpp"
#include "render/colors.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SOUND_REFUSED = snd::sndRefuse, SOUND_TOGGLE = snd::sndToggle, SOUND_BOUGHT = snd::sndPurchase,
              SOUND_SWITCH = snd::sndSwitch;
constexpr double NOISE_SECONDS = 0.2;
constexpr int UPGRADE_BRAINFORM = 6;
constexpr double DEG = 3.14159265358979323846 / 180;

// Sets the world transform for the next draw from a position and three angles in degrees, at scale
// 1. It replaces the previous transform instead of adding to it, so each model in the room is
// placed on its own.
void place(double x, double y, double z, double rx, double ry, double rz) {
    gfx::set_world(gfx::build_matrix(x, y, z, rx, ry, rz, 1, 1, 1));
}

// A negative index reads entry 0 and one past the end gives an empty string, so a missing text
// never reads outside the table.
std::string text(double i) {
    const auto k = static_cast<std::size_t>(std::max(i, 0.0));
    return k < global.TEXT.size() ? global.TEXT[k] : std::string();
}

// Grows the list with zeros until index i exists, so a level that was never stored reads as 0. The
// index must not be negative, and the reference is good only until the list is next resized.
double& owned(std::vector<double>& v, int i) {
    if (i >= static_cast<int>(v.size())) v.resize(static_cast<std::size_t>(i) + 1, 0);
    return v[static_cast<std::size_t>(i)];
}

double ambient_half_white() { return merge_colour(global.acol, gfx::WHITE, 0.5); }

// Steps 2 to 4: the walls come down, the tables slide in, the poster and the rat in its wheel.
void draw_room(double f, double tx) {
    gfx::set_cull(gfx::Cull::none);
    gfx::set_lighting(false);
    // At f = 0 the walls stand 300 units off along z, at f = 0.5 they are 150 off, and at f = 1
    // they are in place.
    place(0, 0, 300 * (1 - f), 0, 0, 0);
    draw_model(mdl::mdlLabWalls);
    // Eight tables stand 100 units apart. They share the offset tx with the poster and the wheel,
    // so the whole row slides as one piece.
    for (int i = 0; i < 8; ++i) {
        place(tx + 100 * i, 0, 0, 0, 0, 0);
        draw_model(mdl::mdlLabTable);
    }
    place(tx - 75, 263, 36, 90, 0, 0);
    gfx::draw_sprite_ext(gfx::sprite_find("sLabRadiads"), 0, 0, 0, -0.15, 0.15, 0, gfx::WHITE, 1);
    place(tx - 60, 290, 86, 0, 0, 205);
    draw_model(mdl::mdlLabRatHolder);
    place(tx - 60, 290, 100, 0, 10 * global.GT, 25);
    draw_model(mdl::mdlLabRemy);
    place(tx - 60, 290, 100, 0, 10 * global.GT, 205);
    // The alpha test is on for the wheel alone and goes off again at once, so that it does not cut
    // pixels from the picture and glass drawn later.
    gfx::set_alpha_test(true);
    gfx::set_alpha_test_ref(50);
    draw_model(mdl::mdlLabRatWheel);
    gfx::set_alpha_test(false);
}

// Step 5: the two links; the screen frame's transform is left for step 6.
LabArm draw_arm(double f) {
    const LabArm arm = lab_arm(f, global.GT);
    // This joint must match the 145 and 208 in lab_arm, which works out the link ends from the
    // same point. Change one without the other and the second link no longer meets the first.
    const double bx = global.camx, by = 145, bz = 208;
    // The matrices apply from right to left: the model moves back by one link length (90), turns
    // half round, then takes its place at the joint. Its y = 90 end lands on the joint and its
    // origin lands 90 units out.
    gfx::set_world(gfx::build_matrix(bx, by, bz, arm.a1, 0, 0, 1, 1, 1) *
                   gfx::build_matrix(0, 0, 0, 0, 0, 180, 1, 1, 1) * gfx::build_matrix(0, -90, 0, 0, 0, 0, 1, 1, 1));
    draw_model(mdl::mdlLabScreenHolder);
    place(arm.x1, arm.y1, arm.z1, arm.a2, 0, 0);
    draw_model(mdl::mdlLabScreenHolder);
    return arm;
}

// Step 6: static after a switch, else the monitor picture over the 94 x 47 screen.
void draw_picture(oBackground& b, const oController& c) {
    // Depth writes stay off through the picture and the glass, which lie in the same plane;
    // draw_lab turns them on again before the monitor's model.
    gfx::set_depth_write(false);
    // Each frame of static picks a random mirroring and half turn, so one still sprite seems to
    // flicker. The time left falls only when the lab is drawn, and draw_lab takes no presses until
    // it has run out.
    if (b.screenNoise > 0) {
        const double sx = sys::random(1) < 0.5 ? -1 : 1, sy = sys::random(1) < 0.5 ? -1 : 1;
        const double rot = sys::random(1) < 0.5 ? 0 : 180;
        gfx::draw_sprite_ext(gfx::sprite_find("sNoise"), 0, 0, 0, sx * LAB_HALF_W / 128, sy * LAB_HALF_H / 128, rot,
                             gfx::WHITE, 1);
        b.screenNoise -= global.FT;
    } else if (gfx::surface_exists(static_cast<int>(c.labscreen_surf))) {
        gfx::draw_surface_ext(static_cast<int>(c.labscreen_surf), -LAB_HALF_W, -LAB_HALF_H, LAB_HALF_W / 256,
                              LAB_HALF_H / 128, 0, gfx::WHITE, 1);
    }
}

// Step 9: the reflection slides with the screen's tilt.
void draw_glass(double a3) {
    const int spr = gfx::sprite_find("sLabGlass");
    // The 64 visible rows cover the 47 units of screen height. Whole rows choose the part of the
    // sprite and the remainder shifts it by less than one row, so the slide does not move in
    // steps.
    const LabGlass g = lab_glass(a3, gfx::sprite_height(spr));
    gfx::draw_sprite_part(spr, 0, 0, g.row, 128, 64, -LAB_HALF_W, -LAB_HALF_H - g.offset, LAB_HALF_W / 64,
                          LAB_HALF_H / 32, gfx::WHITE, 1);
}

// The screen frame's full transform as last drawn, for finding a picture pixel on the screen.
gfx::Mat4& last_screen_frame() {
    // Starts as all zeros, which makes w come out as 0 in lab_monitor_point; that is how it knows
    // nothing has been drawn yet.
    static gfx::Mat4 m(0);
    return m;
}

void switch_noise(oBackground& b) {
    b.screenNoise = NOISE_SECONDS;
    play_nice_sound_slomo(SOUND_SWITCH, 1, 0);
}

void refuse(double randpitch) { play_nice_sound(SOUND_REFUSED, randpitch, 0); }

// The hero gives its place to a body dressed as the centred mate.
void open_mates_page(oController& c, const oUIState& ui) {
    oHero* hero = rt::first<oHero>();
    if (!hero) return;
    // The hero is only hidden, not removed. close_mates_page must undo these three changes, or the
    // hero stays without body, jet and hat.
    hero->drawPot = 0;
    hero->drawJet = 0;
    hero->hat = -1;
    // A body left from an earlier visit goes first, so that labMate, which holds a single id, does
    // not lose track of it.
    if (auto* old = rt::runtime().find(static_cast<rt::InstanceId>(c.labMate))) rt::destroy(old);
    auto* mate = rt::create<oMate>(hero->x, hero->y);
    if (!mate) return;
    c.labMate = static_cast<double>(mate->id());
    const MateRow& row = mate_row(ui.mateSelected);
    setup_homie(*mate, row.character, &mate->damage);
    mate->rolljiggle = 1;
    // The voice list may be absent or empty, in which case the mate appears without speaking.
    if (row.voice && !row.voice->empty()) {
        mate->mouthsnd = play_nice_sound(random_but_not_last(*row.voice), 0, 0);
        mate->moutht = 0;
    }
}

void close_mates_page(oController& c) {
    if (oHero* hero = rt::first<oHero>()) {
        hero->drawPot = 1;
        hero->drawJet = 1;
        // The hat was overwritten with -1 on opening, so it is looked up again from the hero's
        // skin.
        hero->hat = skin_value(hero->skin, SKIN_HAT);
        hero->rolljiggle = 1;
    }
    if (auto* mate = rt::runtime().find(static_cast<rt::InstanceId>(c.labMate))) rt::destroy(mate);
    c.labMate = -1;
}

void start_page_taps(oBackground& b, oController& c, const oUIState& ui) {
    // Three full-height columns split the 94 units of width, each about 31.3 wide, starting at
    // -47, -15.7 and 15.7.
    for (int i = 0; i < 3; ++i) {
        if (!hooks().ui.button_pressed_3d(-LAB_HALF_W + 2 * LAB_HALF_W * i / 3, -LAB_HALF_H, 2 * LAB_HALF_W / 3,
                                          2 * LAB_HALF_H))
            continue;
        // The first column opens at any level, the second once the player's level reaches the
        // first mate's tier, and the third is refused each time. An opened column i becomes page i
        // + 1, so 0 remains the start page.
        const bool opens = i == 0 || (i == 1 && mate_row(0).tier <= c.level);
        if (!opens) {
            refuse(0);
            continue;
        }
        c.spage = i + 1;
        switch_noise(b);
        if (i == 1) open_mates_page(c, ui);
    }
}

// BUY of the upgrade or mate screen, by a press or by a repeat after a popcorn exchange.
void buy(oUIState& ui, bool upgrade, int u) {
    // Cleared before any check, so a pending repeat is spent once whether the purchase succeeds,
    // is refused or finds the level already at its maximum.
    ui.triggerBuyButton = 0;
    double& L = owned(upgrade ? global.SECURE_UPGRADES : global.SECURE_MATES, u);
    const double M = upgrade ? upgrade_max_level(u) : mate_max_level(u);
    if (L >= M) return;
    const double P = upgrade ? upgrade_cost(u, L + 1) : mate_price(u, L + 1);
    // Short of money, nothing is bought and the missing sum is kept for the popcorn exchange: a
    // price of 500 with 380 in hand stores 120.
    if (global.SECURE_MONEY < P) {
        refuse(1);
        ui.popcornBuyAmount = P - global.SECURE_MONEY;
        ui.pbm = 1;
        return;
    }
    lab_purchase(ui, upgrade, u, P);
}

void values_page_taps(oBackground& b, oController& c, oUIState& ui) {
    const bool upgrade = c.spage == 1;
    // The roll is a continuous position, so the nearest entry counts: 2.6 selects upgrade 3. The
    // clamp keeps a roll beyond either end on a real entry, and gives 0 when there are no
    // upgrades.
    const int u = upgrade ? std::clamp(static_cast<int>(std::round(ui.upgraderoll)), 0, std::max(global.upgradesn - 1, 0))
                          : static_cast<int>(ui.mateSelected);
    const bool pressed = hooks().ui.button_pressed_3d(LAB_BUY_X, LAB_BUY_Y, LAB_BUTTON_W, LAB_BUTTON_H) != 0;
    // The brainform can be bought from level 16; until then a pending repeat waits.
    if ((pressed || ui.triggerBuyButton != 0) && (!upgrade || u != UPGRADE_BRAINFORM || c.level > 15))
        buy(ui, upgrade, u);
    // Leaving starts the static again, which also holds off presses on the start page for that
    // time. Only the mates page has a hero to bring back.
    if (hooks().ui.button_pressed_3d(LAB_BUY_X, LAB_BACK_Y, LAB_BUTTON_W, LAB_BUTTON_H)) {
        c.spage = 0;
        switch_noise(b);
        if (upgrade) play_nice_sound_slomo(SOUND_TOGGLE, 1, 0);
        else close_mates_page(c);
    }
}

void developer_keys(const oUIState& ui) {
    if (devbutt(96)) {
        const int u = std::clamp(static_cast<int>(std::round(ui.upgraderoll)), 0, std::max(global.upgradesn - 1, 0));
        // Sets the level to exactly 1, whatever it was, without payment, a save or a refresh of
        // the hero's upgrades.
        owned(global.SECURE_UPGRADES, u) = 1;
    }
    if (devbutt(97)) {
        // The pointer's height sets the amount by powers of ten: 1 at y = 0, 10 at y = 200 and 100
        // at y = 400.
        global.SECURE_MONEY += std::floor(std::pow(10, input::pointer_y(0) / 200));
    }
}

}  // namespace

LabArm lab_arm(double f, double GT) {
    LabArm a;
    // Each angle builds on the one before, so the sway of an upper joint carries down to the
    // screen. Without sway the angles are -55, 75 and 230 at f = 0, and 5, 135 and 290 at f = 1.
    a.a1 = 60 * f - 55 + 1.5 * std::sin(0.05 * GT);
    a.a2 = a.a1 + 130 + 1.5 * std::sin(0.03 * GT);
    a.a3 = a.a2 + 155 + 4 * std::sin(0.02 * GT);
    const double r1 = a.a1 * DEG, r2 = a.a2 * DEG;
    // Both links swing in the y-z plane at the camera's x. At f = 1 without sway the first ends
    // near y 234.7, z 200.2 and the second near y 171.0, z 136.5.
    a.x1 = global.camx;
    a.y1 = 145 + LAB_LINK * std::cos(r1);
    a.z1 = 208 - LAB_LINK * std::sin(r1);
    a.x2 = a.x1;
    a.y2 = a.y1 + LAB_LINK * std::cos(r2);
    a.z2 = a.z1 - LAB_LINK * std::sin(r2);
    return a;
}

LabGlass lab_glass(double a3, int height) {
    // A tilt of 290 gives g = 1.444 and 46.22 rows: row 46 with a shift of about 0.16 units.
    const double g = (a3 - 270) / 45 + 1;
    const double rows = 32 * g;
    const int top = std::max(height - 64, 0);
    LabGlass out;
    out.row = static_cast<int>(std::floor(rows));
    out.offset = (rows - std::floor(rows)) * LAB_HALF_H / 32;
    // Past either end the glass stops where it is: no sliver of rows beyond the picture.
    if (out.row < 0 || out.row > top) {
        out.row = std::clamp(out.row, 0, top);
        out.offset = 0;
    }
    return out;
}

// Checks neither the balance nor the top level; buy does both before calling, and any other caller
// must too.
void lab_purchase(oUIState& ui, bool upgrade, int u, double price) {
    double& L = owned(upgrade ? global.SECURE_UPGRADES : global.SECURE_MATES, u);
    // Values up to 0.5 stay as they are and later ones are mirrored: 0.2 stays 0.2, and 0.8
    // becomes 0.2.
    ui.popcornf = 0.5 - std::abs(0.5 - ui.popcornf);
    std::string name;
    if (upgrade) {
        name = text(170 + u);
    } else {
        const auto ch = static_cast<std::size_t>(std::max(mate_row(u).character, 0.0));
        name = ch < global.characters.size() ? text(global.characters[ch].v[CHARACTER_NAME]) : std::string();
    }
    // The log and the analytics come before the level is raised, so L + 1 names the level being
    // bought.
    log(name + " " + number_text(L + 1) + " bought at " + time_string_from_seconds(std::floor(global.totalTime)) +
        " Money: " + number_text(global.SECURE_MONEY));
    anal_event_ext(upgrade ? "Upgrade" : "Mate", number_text(u), number_text(L + 1), global.totalTime);
    play_on_slomo_emitter(SOUND_BOUGHT);
    // Level and balance both change before save() and the badge update, so neither runs with the
    // level raised but the price unpaid.
    L += 1;
    global.SECURE_MONEY -= price;
    save();
    hooks().ui.update_menu_avaliable();
    if (upgrade) update_player_upgrades();
}

std::string lab_monitor_point(double px, double py) {
    // Picture pixel (256, 128) maps to the centre (0, 0) of the screen frame, then goes through
    // the stored transform to clip space.
    const glm::vec4 clip = last_screen_frame() * glm::vec4(px * LAB_HALF_W / 256 - LAB_HALF_W,
                                                           py * LAB_HALF_H / 128 - LAB_HALF_H, 0, 1);
    if (clip.w <= 0) return "";  // never drawn, or behind the eye
    // Clip coordinates run from -1 to 1 with y upwards, while the GUI's y runs downwards, hence
    // the flipped sign for y.
    const double x = (clip.x / clip.w + 1) * 0.5 * global.w, y = (1 - clip.y / clip.w) * 0.5 * global.h;
    return number_text(std::round(x)) + "," + number_text(std::round(y));
}

void draw_lab(double pagefade, double tables) {
    oBackground* b = rt::first<oBackground>();
    oController* c = rt::first<oController>();
    oUIState* ui = rt::first<oUIState>();
    // The lab needs all three objects; without any one of them nothing is drawn and no render
    // state is touched.
    if (!b || !c || !ui) return;
    const double tx = 800 * (1 - tables);
    draw_room(pagefade, tx);
    const LabArm arm = draw_arm(pagefade);
    // The picture, the button rectangles, the glass and the monitor's model all use this frame, so
    // the world transform must stay as it is until the model is drawn.
    gfx::set_world(gfx::build_matrix(arm.x2, arm.y2, arm.z2, arm.a3, 180, 0, 1, 1, 1));
    last_screen_frame() = gfx::projection() * gfx::view() * gfx::world();
    draw_picture(*b, *c);
    if (auto* mate = rt::cast<oMate>(rt::runtime().find(static_cast<rt::InstanceId>(c->labMate))))
        mate->destructionTimer = 1000;
    // A press that changes page starts the static, so presses on the new page wait until it ends.
    if (b->screenNoise <= 0 && ui->normalUi != 0) {
        if (c->spage == 0) start_page_taps(*b, *c, *ui);
        else if (c->spage == 1 || c->spage == 2) values_page_taps(*b, *c, *ui);
    }
    // The jiggle set to 1 on opening runs down to 0 at twice the rate of global.FT and stops
    // there.
    if (c->spage == 2)
        if (auto* mate = rt::cast<oMate>(rt::runtime().find(static_cast<rt::InstanceId>(c->labMate))))
            mate->rolljiggle = std::max(mate->rolljiggle - 2 * global.FT, 0.0);
    developer_keys(*ui);
    draw_glass(arm.a3);
    gfx::set_depth_write(true);
    gfx::set_lighting(true);
    // The monitor's model is lit with an ambient halfway to white. The lines after it put back the
    // ambient, the world transform and the culling for whatever is drawn next.
    gfx::set_ambient(ambient_half_white());
    draw_model(mdl::mdlLabScreen);
    gfx::set_ambient(global.acol);
    gfx::set_world(gfx::Mat4(1));
    gfx::set_cull(gfx::Cull::counter_clockwise);
}
