#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/oController.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/shader.hpp"
#include "ui/badges.hpp"
#include "ui/oUI.hpp"
#include "ui/page_info.hpp"
#include "ui/page_pots.hpp"
#include "ui/page_worlds.hpp"
#include "ui/page_lab.hpp"
#include "ui/scroller.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double HALF_PI = std::numbers::pi / 2;
constexpr double FACTOR_CRUMB = 1e-9;

double eased(double f) { return std::sin(f * HALF_PI); }
// A closing factor eases in: 1 - sin((1 - f) pi/2).
double eased_in(double f) { return 1 - std::sin((1 - f) * HALF_PI); }

void look_up_shaders(oUIState& u) {
    auto uniform = [](const char* shader, const char* name) {
        int s = gfx::shader_find(shader);
        return s < 0 ? -1 : gfx::shader_uniform(s, name);
    };
    u.u_brain_camera_pos = uniform("shader_brain", "u_camera_pos");
    u.u_brain_allcol = uniform("shader_brain", "allcol");
    u.u_glossy_texture_camera_pos = uniform("shader_glossy_texture", "u_camera_pos");
    u.u_glossy_texture_reflection = uniform("shader_glossy_texture", "reflection");
    u.u_glossy_texture_gloss = uniform("shader_glossy_texture", "gloss");
    u.u_glossy_texture_fog_start = uniform("shader_glossy_texture", "fog_start");
    u.u_glossy_texture_fog_rcp_range = uniform("shader_glossy_texture", "fog_rcp_range");
    u.u_glossy_texture_fog_colour = uniform("shader_glossy_texture", "fog_colour");
    u.u_glossy_texture_fog_enabled = uniform("shader_glossy_texture", "fog_enabled");
    u.u_glossy_normal_camera_pos = uniform("shader_glossy_normal", "u_camera_pos");
    u.u_glossy_normal_reflection = uniform("shader_glossy_normal", "reflection");
    u.u_glossy_normal_gloss = uniform("shader_glossy_normal", "gloss");
    u.u_glossy_normal_rcolor = uniform("shader_glossy_normal", "rcolor");
    u.u_glossy_normal_refmap = uniform("shader_glossy_normal", "s_refMap");
    u.u_radial_blur_start_pos = uniform("shader_radial_blur", "start_pos");
}

}  // namespace

oUI* ui() { return rt::first<oUI>(); }

void ui_sound(int sound) {
    audio::Play p;
    p.gain = global.soundsGain;
    if (audio::emitter_exists(global.emitterSlomo)) p.emitter = global.emitterSlomo;
    audio::play(sound, p);
}

void oUI::create() {
    const oController* c = rt::first<oController>();
    take_size(global.w, global.h);

    levelroman = roman(global.SECURE_LEVEL);
    levelromanmain = global.TEXT[151] + " " + levelroman;
    settingGraphicsSwitch = {global.QUALITY > 0 ? 1.0 : 0.0, c ? c->pfx : 0.0};
    settingGraphicsSwitchp = settingGraphicsSwitch;
    build_credits(*this);

    double lo = std::min(ww, hh), hi = std::max(ww, hh);
    wsd = 1 / (0.4 * lo);
    double camratio = global.camratio > 0 ? global.camratio : 1;
    ssd = 1 / (0.235 * ww / camratio);
    m2 = 0.24 * std::min(global.w, global.h);
    skinPrevious = global.skinSelected;
    lastskin = global.skinSelected;

    worldscroll = scroll_framework_map_init((global.worldsn - 1) / wsd, 0, 1 / wsd);
    // The pots record gets its pitch and length when build_skins_list fills the carousel.
    skinscroll = scroll_framework_map_init(0, 0, 1 / ssd);
    double t = 0.7 * std::min(0.3 * hi, 0.5 * lo);
    upgradescroll = scroll_framework_map_init(0, (global.upgradesn - 1) * t, t);
    // matesUnlocked is still 0 here: a negative length, read as 0 until it is counted.
    matescroll = scroll_framework_map_init(0, ((c ? c->matesUnlocked : 0) - 1) * m2, m2);

    build_skins_list(*this);
    update_menu_avaliable();
    look_up_shaders(*this);
}

void oUI::note_page() {
    const oController* c = rt::first<oController>();
    const double spage = c ? c->spage : 0;
    if (c) keep_mate_selected(*this, c->matesUnlocked);
    // A repeat of a purchase belongs to the entry it was asked for: any move drops it.
    if (page != pageSeen || spage != spageSeen || upgradeSelected != upgradeSeen || mateSelected != mateSeen)
        triggerBuyButton = 0;
    pageSeen = page;
    spageSeen = spage;
    upgradeSeen = upgradeSelected;
    mateSeen = mateSelected;
}

void ui_page_machine(oUIState& u, double TA) {
    int cur = to_int(u.page);
    double others = 0;
    for (int p = 0; p < UI_PAGES; ++p)
        if (p != cur) others += u.pagef[p];
    for (int p = 0; p < UI_PAGES; ++p) {
        double& f = u.pagef[p];
        if (p == cur) {
            // A page opens only once every other page has closed completely.
            if (others == 0) f += 0.05 * TA;
        } else {
            f -= u.pageBackSpeed[p] * TA;
        }
        // Ten steps of 0.1 leave 1e-16 behind in binary: snap such crumbs to the ends, so a
        // page closes in the frames its rate says and the "exactly 0" test can pass.
        f = std::clamp(f, 0.0, 1.0);
        if (f < FACTOR_CRUMB) f = 0;
        if (f > 1 - FACTOR_CRUMB) f = 1;
        u.pagefc[p] = p == cur ? eased(f) : eased_in(f);
    }
}

void ui_press_animations(oUIState& u, double TA) {
    double rate = u.page == PAGE_SETTINGS ? 0.05 : 0.1;
    for (size_t i = 0; i < u.fancyButtonF.size(); ++i) {
        double& f = u.fancyButtonF[i];
        if (f > 0) f = std::max(f - rate * TA, 0.0);
        u.fancyButtonFc[i] = f > 0 ? 2 / (1 + func_popdrop(1 - f)) : 1;
    }
}

void ui_lab_factors(oUIState& u, double T, double spage) {
    if (u.pagef[PAGE_LAB] > 0.5 && u.page == PAGE_LAB) u.labf += 0.025 * T;
    else u.labf -= 0.1 * T;
    u.labf = std::clamp(u.labf, 0.0, 1.0);
    u.labfc = u.page == PAGE_LAB ? eased(u.labf) : eased_in(u.labf);
    if (u.pagef[PAGE_LAB] > 0) {
        auto toward = [T](double f, bool open) { return std::clamp(f + (open ? 0.1 : -0.1) * T, 0.0, 1.0); };
        u.upgradesf = toward(u.upgradesf, spage == 1);
        u.matesf = toward(u.matesf, spage == 2);
        u.upgradesfc = eased(u.upgradesf);
        u.matesfc = eased(u.matesf);
    }
}

void oUI::step() {
    const oController* c = rt::first<oController>();
    const oHero* hero = rt::first<oHero>();
    double TA = global.TA, T = global.T;
    note_page();

    // 1. play counter
    if (c && c->play == 1 && !(hero && hero->died != 0) && c->pause == 0 && c->dialog == 0) playtime += global.FT;
    // 2, 3, 4. page machine, press animations, the golden-corn tile wobble
    ui_page_machine(*this, TA);
    ui_press_animations(*this, TA);
    elasticButtonF = std::min(elasticButtonF + 0.05 * TA, 1.0);
    // 5, 6. lab slide-in and the lab carousels' factors
    ui_lab_factors(*this, T, c ? c->spage : 0);
    // 7. boss factor
    if (c && c->boss > 0) bossf = 1;
    else bossf = std::max(bossf - 0.05 * T, 0.0);
    // 8, 9, 10. title card and roulette, pause and revive, exchange dialog and golden-corn overlay
    step_title_and_roulette();
    step_pause_and_revive();
    step_overlays();
    // 11. modal gate, read by every handler until the next step
    normalUi = pbm == 0 && donatShop == 0 && loading == 0 && hooks().services.cloud_conflict() == 0 ? 1 : 0;
    // 12. counter bumps
    popcornf = std::min(popcornf + 0.05 * TA, 1.0);
    cheesef = std::min(cheesef + 0.05 * TA, 1.0);
    popcornfc = std::sin(popcornf * std::numbers::pi);
    cheesefc = std::sin(cheesef * std::numbers::pi);
    step_gold_show_timer();
    // 13. hint veil
    double show = c ? c->tutorialShow : 0;
    tutorialBlack += (show - tutorialBlack) * std::min(0.1 * TA, 1.0);
    // 14. level-1 start
    step_level1_start();
    // 15. cloud caption fade
    if (!c || c->introWhite == 0)
        cloudSaveAlpha = std::min({cloudSaveAlpha + global.FTA, 1.0, hooks().services.cloud_timer()});

    // 16. the scene's fog from the world carousel, in the frame a level change moves it too
    worlds_fog(*this);

    donatShopAtStep = donatShop;
    note_page();
}
