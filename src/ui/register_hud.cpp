/*
 * Connects the HUD to the rest of the program by filling slots in the shared UI hook table and
 * adding runner scripts and dump fields. Hooks that need the menu object look it up when called
 * and do nothing if there is none. The boss, health and loading hooks pass on the instance they
 * are given instead.
 */
#include "ui/register_hud.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/run_control.hpp"
#include "ui/hud_rings.hpp"
#include "ui/hud_title.hpp"
#include "ui/hud_topbar.hpp"

namespace {

oUIState* the_ui() { return rt::first<oUIState>(); }

}  // namespace

void register_hud(rt::Runtime& r, rt::Registry& reg) {
    UiHooks& h = hooks().ui;
    h.show_level_title = [] { if (oUIState* u = the_ui()) show_level_title(*u); };
    h.redraw_hp = [](rt::Instance& a, double hero, double bonus) { redraw_hp(a, hero, bonus); };
    h.redraw_boss_hp = [](rt::Instance& b) { redraw_boss_hp(b); };
    h.redraw_corn = [] { if (oUIState* u = the_ui()) redraw_corn(*u); };
    h.draw_brainform_loading = [](rt::Instance& b, double f, double s) { draw_brainform_loading(b, f, s); };
    h.draw_adrenaline_ui = [] { if (oUIState* u = the_ui()) draw_adrenaline_ui(*u); };

    // Returns 0 with or without a menu object, so the result does not tell whether a title was
    // shown.
    reg.add_script("show_level_title", {}, [](const std::vector<rt::Value>&) {
        if (oUIState* u = the_ui()) show_level_title(*u);
        return rt::Value(0.0);
    });
    reg.add_script("choose_abilities", &choose_abilities);

    // The menu object's own fields are dumped by register_ui; these are the HUD's additions.
    RT_FIELDS(reg, oUIState, pauseEnded);
    RT_FIELDS(reg, oController, shareReward, abilitiesList, abilitiesListSpin);
    (void)r;
}
