#include "ui/register_hud.hpp"
#include "core/script_args.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "core/ui_state.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/pending.hpp"
#include "gameplay/run_control.hpp"
#include "ui/hud_rings.hpp"
#include "ui/hud_title.hpp"
#include "ui/hud_topbar.hpp"

namespace {

oUIState* the_ui() { return rt::first<oUIState>(); }

double number(const std::vector<rt::Value>& a, size_t i) { return i < a.size() ? rt::value_number(a[i]) : 0.0; }

}  // namespace

void register_hud(rt::Runtime& r, rt::Registry& reg) {
    UiHooks& h = hooks().ui;
    h.show_level_title = [] { if (oUIState* u = the_ui()) show_level_title(*u); };
    h.redraw_hp = [](rt::Instance& a, double hero, double bonus) { redraw_hp(a, hero, bonus); };
    h.redraw_boss_hp = [](rt::Instance& b) { redraw_boss_hp(b); };
    h.redraw_corn = [] { if (oUIState* u = the_ui()) redraw_corn(*u); };
    h.draw_brainform_loading = [](rt::Instance& b, double f, double s) { draw_brainform_loading(b, f, s); };
    h.draw_adrenaline_ui = [] { if (oUIState* u = the_ui()) draw_adrenaline_ui(*u); };
    // The floating texts keep gameplay's plain creators: the menus add nothing to them.

    const rt::Param AT = arg::coordinate(), COLOUR = arg::colour();
    reg.add_script("show_level_title", {}, [](const std::vector<rt::Value>&) {
        hooks().ui.show_level_title();
        return rt::Value(0.0);
    });
    reg.add_script("create_damage_text",
                   {AT, AT, AT, rt::either_arg().optional(std::string()), COLOUR.optional(0.0), COLOUR.optional(0.0), arg::number(0, 1000).optional(0.0)}, [](const std::vector<rt::Value>& a) {
        hooks().ui.create_damage_text(number(a, 0), number(a, 1), number(a, 2), a.size() > 3 ? rt::value_text(a[3]) : "",
                                      to_int(number(a, 4)), to_int(number(a, 5)), number(a, 6));
        return rt::Value(0.0);
    });
    reg.add_script("create_vtext", {arg::whole(0, 9), AT, AT, AT}, [](const std::vector<rt::Value>& a) {
        hooks().ui.create_vtext(number(a, 0), number(a, 1), number(a, 2), number(a, 3));
        return rt::Value(0.0);
    });
    reg.add_script("choose_abilities", &choose_abilities);

    // The menu object's own fields are dumped by register_ui; these are the HUD's additions.
    RT_FIELDS(reg, oUIState, pauseEnded);
    RT_FIELDS(reg, oController, shareReward, abilitiesList, abilitiesListSpin);
    (void)r;
}
