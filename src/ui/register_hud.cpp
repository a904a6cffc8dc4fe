#include "ui/register_hud.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oAlly.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/run_control.hpp"
#include "gameplay/sounds.hpp"
#include "platform/kits/adverts.hpp"
#include "ui/hud_rings.hpp"
#include "ui/hud_title.hpp"
#include "ui/hud_topbar.hpp"

namespace {

oUIState* ui() { return rt::first<oUIState>(); }

}  // namespace

void hud_reward_granted(int kind) {
    oController* c = rt::first<oController>();
    oUIState* u = ui();
    if (kind == 3 && c) {
        resurrect();
        play_nice_sound(46, 0, 0);
        c->rewardedProposed = 1;
        anal_event("Rewarded", "Revive");
    } else if (kind == 4 && u) {
        roulette_video_granted(*u);
        anal_event("Rewarded", "Abilities");
    } else if (kind == 1 && u) {
        u->x2Button = 0;
        global.SECURE_SCORES *= 2;
        anal_event("Rewarded", "Double");
    }
}

void register_hud(rt::Runtime& r, rt::Registry& reg) {
    UiHooks& h = hooks().ui;
    h.show_level_title = [] { if (oUIState* u = ui()) show_level_title(*u); };
    h.redraw_hp = [](rt::Instance& a, double hero, double bonus) { redraw_hp(a, hero, bonus); };
    h.redraw_boss_hp = [](rt::Instance& b) { redraw_boss_hp(b); };
    h.redraw_corn = [] { if (oUIState* u = ui()) redraw_corn(*u); };
    h.create_damage_text = [](double x, double y, double z, const std::string& t, double cu, double cd, double s) {
        create_damage_text(x, y, z, t, cu, cd, s);
    };
    h.create_vtext = [](double m, double x, double y, double z) { create_vtext(m, x, y, z); };
    h.draw_brainform_loading = [](rt::Instance& b, double f, double s) { draw_brainform_loading(b, f, s); };
    h.draw_adrenaline_ui = [] { if (oUIState* u = ui()) draw_adrenaline_ui(*u); };
    kits::adverts::set_listener([](int kind, bool rewarded) {
        if (rewarded) hud_reward_granted(kind);
    });

    reg.add_script("show_level_title", [](const std::vector<rt::Value>&) {
        hooks().ui.show_level_title();
        return rt::Value(0.0);
    });
    reg.add_script("create_damage_text", [](const std::vector<rt::Value>& a) {
        auto n = [&](size_t i) { return i < a.size() ? rt::value_number(a[i]) : 0.0; };
        create_damage_text(n(0), n(1), n(2), a.size() > 3 ? rt::value_text(a[3]) : "", n(4), n(5), n(6));
        return rt::Value(0.0);
    });
    reg.add_script("create_vtext", &create_vtext);
    // Run control's operations, until run control registers its own.
    reg.add_script("death", &death);
    reg.add_script("end_game", &end_game);
    reg.add_script("choose_abilities", &choose_abilities);
    reg.add_script("continue_playing", &continue_playing);
    // The desktop advert stand-in: "ads ready|none|finish|close|fail".
    reg.add_script("ads", [](const std::vector<rt::Value>& a) {
        return rt::Value(a.empty() ? 0.0 : kits::adverts::command(rt::value_text(a[0])) ? 1.0 : 0.0);
    });

    RT_FIELD(reg, oUIState, enabled);
    RT_FIELD(reg, oUIState, normalUi);
    RT_FIELD(reg, oUIState, page);
    RT_FIELD(reg, oUIState, playtime);
    RT_FIELD(reg, oUIState, deathCorns);
    RT_FIELD(reg, oUIState, cheesexf);
    RT_FIELD(reg, oUIState, cheesef);
    RT_FIELD(reg, oUIState, popcornf);
    RT_FIELD(reg, oUIState, deathMessageSnd);
    RT_FIELD(reg, oUIState, donatShop);
    RT_FIELD(reg, oUIState, pausef);
    RT_FIELD(reg, oUIState, pauseblack);
    RT_FIELD(reg, oUIState, leveltitlef);
    RT_FIELD(reg, oUIState, leveltitle);
    RT_FIELD(reg, oUIState, leveltitleroman);
    RT_FIELD(reg, oUIState, leveltitlexs);
    RT_FIELD(reg, oUIState, levelroman);
    RT_FIELD(reg, oUIState, abilitiesRoulette);
    RT_FIELD(reg, oUIState, abilitiesRouletteF);
    RT_FIELD(reg, oUIState, abilitiesRouletteFell);
    RT_FIELD(reg, oUIState, abilitiesRouletteScale);
    RT_FIELD(reg, oUIState, abilitiesRouletteButton);
    RT_FIELD(reg, oUIState, scores);
    RT_FIELD(reg, oUIState, x2Button);
    RT_FIELD(reg, oUIState, newHighscore);
    RT_FIELD(reg, oController, rewarded);
    RT_FIELD(reg, oController, rewardedProposed);
    RT_FIELD(reg, oController, cornContinue);
    RT_FIELD(reg, oController, pause);
    RT_FIELD(reg, oController, abilitiesList);
    RT_FIELD(reg, oController, abilitiesListSpin);
    (void)r;
}
