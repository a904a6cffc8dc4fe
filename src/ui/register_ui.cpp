/*
 * Opens the menus to the outside in three ways: hooks for direct calls from other subsystems,
 * named scripts for the runner, and named fields for state dumps. Registration itself touches no
 * live object; wrappers that need the menu object or the run controller look it up at call time,
 * so either may appear later. If it is missing, a hook does nothing, while a script answers with 0
 * or an error text. Scroller records are structs, so they go through a helper that flattens them
 * into dotted field names.
 */
#include "ui/register_ui.hpp"
#include "core/script_args.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/clock.hpp"
#include "gameplay/oController.hpp"
#include "platform/gfx/surface.hpp"
#include "platform/io/files.hpp"
#include "platform/sys/os.hpp"
#include "render/lab.hpp"
#include "ui/badges.hpp"
#include "ui/dev_overlay.hpp"
#include "ui/lab_monitor.hpp"
#include "ui/oUI.hpp"
#include "ui/page_pots.hpp"
#include "ui/page_share.hpp"
#include "ui/page_worlds.hpp"
#include "ui/ui_intro.hpp"

#include <cmath>
#include <utility>

namespace {

// Each scroller record's fields as "<record>.<field>".
void register_scroll_record(rt::Registry& reg, const char* name, ScrollRecord oUIState::*rec) {
    // Pointers to members let one loop serve all four scrollers; a new ScrollRecord field appears
    // in the dump once it has a row here.
    static constexpr std::pair<const char*, double ScrollRecord::*> FIELDS[] = {
        {"x", &ScrollRecord::x},           {"y", &ScrollRecord::y},
        {"xf", &ScrollRecord::xf},         {"yf", &ScrollRecord::yf},
        {"xp", &ScrollRecord::xp},         {"yp", &ScrollRecord::yp},
        {"xs", &ScrollRecord::xs},         {"ys", &ScrollRecord::ys},
        {"xlength", &ScrollRecord::xlength}, {"ylength", &ScrollRecord::ylength},
        {"round", &ScrollRecord::round},   {"scroll", &ScrollRecord::scroll},
    };
    // For the record "worldscroll" and the row "xf" the dump field is called "worldscroll.xf".
    for (const auto& [field, member] : FIELDS) {
        // A copy: not every compiler lets a lambda capture a structured binding.
        reg.add_field(rt::kind_of<oUI>(), std::string(name) + "." + field, [rec, m = member](const rt::Instance& i) {
            // The operators group from the left: first the record inside the menu object, then the
            // number inside that record. The cast does not check the type; it relies on the field
            // being registered for the oUI kind.
            return rt::to_dump(static_cast<const oUI&>(i).*rec.*m);
        });
    }
}

}  // namespace

void register_ui(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oUI>();

    UiHooks& h = hooks().ui;
    h.update_menu_avaliable = &update_menu_avaliable;
    h.button_pressed_3d = &button_pressed_3d;
    // The hook has no parameters but the list builder needs the menu object, hence the wrapper; a
    // call before the menu exists is dropped.
    h.build_skins_list = [] {
        if (oUI* u = ui()) build_skins_list(*u);
    };
    h.labscreen_mainmenu = &labscreen_mainmenu;
    h.labscreen_upgrades = &labscreen_upgrades;
    h.labscreen_locked = &labscreen_locked;

    reg.add_script("update_menu_avaliable", &update_menu_avaliable);
    // One coordinate rule shared by the first two arguments of button_circle.
    const rt::Param at = arg::coordinate();
    reg.add_script("button_circle", &button_circle, {at, at, arg::number(0, arg::WORLD_REACH)});
    // The 0 says nothing about success: it is returned as well when there was no menu object and
    // nothing was built.
    reg.add_script("build_skins_list", {}, [](const std::vector<rt::Value>&) -> rt::Value {
        if (oUI* u = ui()) build_skins_list(*u);
        return 0.0;
    });
    // This frame's texts of the Pots and Worlds pages, as JSON.
    reg.add_script("pots_texts", {}, [](const std::vector<rt::Value>&) -> rt::Value { return pots_texts_json(); });
    reg.add_script("worlds_texts", {}, [](const std::vector<rt::Value>&) -> rt::Value { return worlds_texts_json(); });
    // Developer: the clipboard's text, the overlay's text block and a log line's hue.
    reg.add_script("clipboard", {}, [](const std::vector<rt::Value>&) -> rt::Value { return sys::clipboard_get(); });
    reg.add_script("dev_overlay_text", {}, [](const std::vector<rt::Value>&) -> rt::Value { return dev_overlay_text(); });
    // The argument is turned into text first, so the hue is computed from the line exactly as the
    // runner passed it.
    reg.add_script("dev_log_hue", {rt::text_arg()}, [](const std::vector<rt::Value>& a) -> rt::Value {
        return static_cast<double>(dev_log_hue(rt::value_text(a[0])));
    });
    // The share card: a new shot now, the card's score text, and the share reward's due rule
    // run once as in a frame of normal play (the new shareReward).
    // `take_a_shot [T]`: at the free-running day clock T instead of a random one.
    reg.add_script("take_a_shot", {arg::number(-1, 4).optional(-1.0)}, [](const std::vector<rt::Value>& a) -> rt::Value {
        oUI* u = ui();
        if (!u) return std::string("error: no menu object");
        // The declared range of -1 to 4 is wider than the valid clock because it has to admit -1,
        // the default that asks for a random time. The branches below sort out the rest: 0 and 3.9
        // are used as given, while -0.5 and 4 end in the error text.
        const double t = rt::value_number(a[0]);
        if (t == -1) take_a_shot(*u);
        else if (std::isfinite(t) && t >= 0 && t < 4) take_a_shot_at(*u, t);
        else return std::string("error: take_a_shot takes a day clock from 0 to below 4");
        // Reached by both the random and the chosen shot; the failures above return a text
        // starting with "error:".
        return std::string("ok");
    });
    reg.add_script("share_score_text", {arg::amount()}, [](const std::vector<rt::Value>& a) -> rt::Value {
        return share_score_text(rt::value_number(a[0]));
    });
    // This acts on the live run controller rather than on a copy, so a call can change the state
    // of the running game.
    reg.add_script("share_due", {}, [](const std::vector<rt::Value>&) -> rt::Value {
        oController* c = rt::first<oController>();
        if (!c) return std::string("error: no run controller");
        return share_due_rule(*c);
    });
    // The texts are serialised to a single string, which is what the runner gets back.
    reg.add_script("labscreen_texts", {}, [](const std::vector<rt::Value>&) -> rt::Value {
        return labscreen_texts().dump();
    });
    // The monitor picture as a PNG in the data folder; 1 when written.
    reg.add_script("labscreen_png", {rt::text_arg()}, [](const std::vector<rt::Value>& a) -> rt::Value {
        // The name is checked before the data path is built from it, so a refused name never
        // reaches the file system.
        const std::string name = rt::value_text(a[0]);
        if (!io::safe_name(name, false)) return 0.0;  // a plain file name in the data folder, nothing else
        const oController* c = rt::first<oController>();
        // The condition groups as (c && saved) ? 1 : 0. Without a run controller there is no
        // surface to read and no save is tried. A refused name, a missing controller and a failed
        // write all give the same 0.
        return c && gfx::surface_save_png(static_cast<int>(c->labscreen_surf), io::data_path(name)) ? 1.0 : 0.0;
    });
    // A pixel of the 512 x 256 monitor picture.
    reg.add_script("lab_monitor_point", {arg::number(0, 512), arg::number(0, 256)}, [](const std::vector<rt::Value>& a) -> rt::Value {
        return lab_monitor_point(rt::value_number(a[0]), rt::value_number(a[1]));
    });
    // The countdown's year text at b seconds left, in the device's year.
    reg.add_script("bce_year", {arg::amount()}, [](const std::vector<rt::Value>& a) -> rt::Value {
        // The year is read from the device clock at each call, so results for b above 2 change
        // with the date, while 2 or less gives 1337 BCE on any device.
        return bce_year(rt::value_number(a[0]), sys::date_get_year(sys::date_current_datetime()));
    });

    // Names in this list must match members of oUI, and they are also the names seen in the dump,
    // so renaming a member renames its dump field.
    RT_FIELDS(reg, oUI, ww, hh, w, h, uis, fonts, page, pagef, pagefc, pageBackSpeed, pageBack, pageName, buttonPage,
              playLab, page8was, normalUi, loading, loadingF, enabled, blockNotLab, tutorialBlack, pbm, pbmf, pbmfc,
              popcornBuyAmount, triggerBuyButton, donatShop, donatShopf, donatShopfc, elasticButton, elasticButtonF,
              playtime, popcornf, cheesef, popcornfc, cheesefc, bossf, levelroman, levelromanmain, worldroll, wsd,
              ssd, skinPrevious, potsList, potsListSize, lastskin, m2, upgradesf, matesf, upgradesfc, matesfc, labf,
              labfc, updateAvaliable, updateAvaliableLab, fancyButtonF, fancyButtonFc, donatCornsSnd, cheesexf,
              cheesexfc, deathCorns, deathCornsF, deathMessageSnd, pausef, pausefc, pauseblack, pauseblacksin,
              cornsurf, newHighscore, x2Button, noiseSnd, standByText, bceLastCentury, bceMusic, leveltitle,
              leveltitleroman, leveltitlexs, leveltitlef, leveltitleshow, abilitiesRoulette, abilitiesRouletteF,
              abilitiesRouletteFell, abilitiesRouletteScale, abilitiesRouletteButton, abilitiesRouletteButtonScale,
              surf, wsad, fogf, skinroll, upgraderoll, upgradeSelected, matesroll, mateSelected, surfupg, noiseScreen,
              bce1337, firstPlayA, surfNear, surfMiddle, surfFar, shareFlash, shared, shareIconColor, scores,
              settingGraphicsSwitch, cloudSaveAlpha, cloudOrLocal, buyButtonF, buySnd, buyPrice, buyHpBonus,
              justBoughtAnim, settingGraphicsSwitchp, settingGraphicsSwitchf, settingSoundsPressed,
              settingMusicPressed, settingLangChoosing, settingLangf, settingLangfc, settingLangh, lockedLocationF,
              lockedSnd, levelUnlockNeeded);
    // This value lives in the globals, not in the menu object, so it needs its own macro.
    RT_GLOBAL(reg, skinidreverse);
    // The scrollers cannot stand in the list above because each is a whole record; each call here
    // adds twelve dotted fields.
    register_scroll_record(reg, "worldscroll", &oUIState::worldscroll);
    register_scroll_record(reg, "skinscroll", &oUIState::skinscroll);
    register_scroll_record(reg, "upgradescroll", &oUIState::upgradescroll);
    register_scroll_record(reg, "matescroll", &oUIState::matescroll);
}
