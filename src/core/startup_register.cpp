/*
 * Publishes the clock, the easing and random helpers, the logging and analytics calls and a set of
 * globals by name in the registry, and hands the splash class and the start-up scenes to the
 * runtime. register_startup is the way in: it resets the hooks and the frame rate before it
 * registers anything, then three local functions fill the registry group by group. Plain functions
 * are bound directly, with argument ranges where they need them, while the lambdas unpack a raw
 * list of values themselves. The globals are registered last and only report state that other code
 * changes.
 */
#include "core/clock.hpp"
#include "core/script_args.hpp"
#include "core/globals.hpp"
#include "core/helpers.hpp"
#include "core/hooks.hpp"
#include "core/register.hpp"
#include "core/settings.hpp"
#include "core/startup.hpp"
#include "core/startup_splash.hpp"
#include "core/telemetry.hpp"
#include "platform/kits/analytics.hpp"

namespace {

using Args = std::vector<rt::Value>;

void add_helpers(rt::Registry& reg) {
    reg.add_script("dt", &dt);
    reg.add_script("func_bounce", &func_bounce, {arg::amount()});
    reg.add_script("func_elastic", &func_elastic, {arg::amount()});
    reg.add_script("func_halfsin", &func_halfsin, {arg::amount()});
    reg.add_script("func_popdrop", &func_popdrop, {arg::amount()});
    reg.add_script("func_recoil", &func_recoil, {arg::amount()});
    reg.add_script("func_for_timewarp", &func_for_timewarp, {arg::amount()});
    reg.add_script("random_time_x", &random_time_x, {arg::amount()});
    reg.add_script("random_time_y", &random_time_y, {arg::amount()});
    reg.add_script("random_float", &random_float, {arg::amount()});
    reg.add_script("roundto", &roundto, {arg::amount(), arg::amount()});
    const rt::Param at = arg::coordinate();
    // The seventh argument has a range of its own that starts at 0, so unlike the six coordinates
    // it cannot be negative.
    reg.add_script("line_in_circle", &line_in_circle, {at, at, at, at, at, at, arg::number(0, arg::WORLD_REACH)});
    reg.add_script("get_datetime_block", &get_datetime_block, {arg::truth()});
    // `binary_search_list_less E1 E2 ... V`: the list's elements, then the value.
    reg.add_script("binary_search_list_less", {arg::amount().repeating()}, [](const Args& a) -> rt::Value {
        // An empty list has no last element, so a.back() below would be undefined without this
        // return.
        if (a.empty()) return 0.0;
        std::vector<double> list;
        // Stops one short of the end, because the last argument is the value to look for. With the
        // arguments 1 4 9 5 the list is 1, 4, 9 and the value is 5; a single argument searches an
        // empty list.
        for (size_t i = 0; i + 1 < a.size(); ++i) list.push_back(rt::value_number(a[i]));
        return double(binary_search_list_less(list, rt::value_number(a.back())));
    });
}

void add_telemetry(rt::Registry& reg) {
    // log is also the name of the C maths function, so the cast picks the overload that takes a
    // string.
    reg.add_script("log", static_cast<void (*)(const std::string&)>(&log));
    reg.add_script("server_log", &server_log);
    reg.add_script("get_player_info", &get_player_info);
    reg.add_script("anal_event", &anal_event);
    reg.add_script("anal_event_ext", &anal_event_ext, {rt::either_arg(), rt::either_arg(), rt::either_arg(), arg::amount()});
    reg.add_script("anal_screen", &anal_screen);
    // Kinds 1 to 9 are accepted here, but anal returns at once for anything except kind 0.
    reg.add_script("anal", &anal, {arg::whole(0, 9), arg::whole(0, 999), arg::amount()});
    // What the analytics stand-ins received, as JSON.
    reg.add_script("kit_events", {}, [](const Args&) -> rt::Value {
        // Without the replace handler, dump throws on text that is not valid UTF-8; here the bad
        // bytes become replacement characters. The indent of -1 keeps the output on one line.
        return kits::events_json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    // A setting's value; secret ones are never shown.
    reg.add_script("setting", {rt::either_arg()}, [](const Args& a) -> rt::Value {
        std::string name = a.empty() ? std::string() : rt::value_text(a[0]);
        // The name is tested before the lookup, so a secret's value is not even read.
        return setting_is_secret(name) ? std::string("(secret)") : setting(name);
    });
}

void add_dump(rt::Registry& reg) {
    // While the splash runs, each draw sets T to dt() times SLOMO, and GT sums it once the first
    // draws have passed.
    RT_GLOBAL(reg, T);
    RT_GLOBAL(reg, TA);
    RT_GLOBAL(reg, FT);
    RT_GLOBAL(reg, FTA);
    RT_GLOBAL(reg, GT);
    RT_GLOBAL(reg, GTA);
    RT_GLOBAL(reg, SLOMO);
    RT_GLOBAL(reg, totalTime);
    RT_GLOBAL(reg, w);
    RT_GLOBAL(reg, h);
    RT_GLOBAL(reg, SCREEN_ORIENTATION);
    RT_GLOBAL(reg, monobrov);
    RT_GLOBAL(reg, DEVMODE);
    RT_GLOBAL(reg, VR);
    RT_GLOBAL(reg, BETA);
    RT_GLOBAL(reg, QUALITY);
    RT_GLOBAL(reg, deviceName);
    RT_GLOBAL(reg, udid);
    RT_GLOBAL(reg, playerId);
    RT_GLOBAL(reg, playerName);
    RT_GLOBAL(reg, myBirthTime);
    RT_GLOBAL(reg, devLogList);
    // The object is built anew at each call, so it shows the totals anal has added up by that
    // moment, keyed by the counter's number as text.
    reg.add_global("ANALIZED", [] {
        nlohmann::json m = nlohmann::json::object();
        for (const auto& [k, v] : global.ANALIZED) m[k] = rt::json_number(v);
        return m;
    });
    RT_FIELDS(reg, oSplashScreen, frames, snd, scream);
}

}  // namespace

void register_startup(rt::Runtime& r, rt::Registry& reg) {
    // Registered first: the later areas fill the hooks they serve.
    reset_hooks();
    reset_frame_rate();
    r.register_class<oSplashScreen>();
    define_startup_scenes(r);
    add_helpers(reg);
    add_telemetry(reg);
    // The bounds are the two named levels, QUALITY_LOW and QUALITY_HIGH.
    reg.add_script("set_quality", &set_quality, {arg::whole(0, 3)});
    add_dump(reg);
}
