/*
 * Brings the game up by running one fixed table of steps, the last of which asks for the game
 * scene. The steps share results through global, so each may rely only on what earlier ones
 * filled. Texts are set to English before the tables are built, and the language is set again
 * after the save step. Device naming and screen metrics are worked out from arguments alone, while
 * init_resolution and set_quality pass their results on to the graphics layer and render hooks.
 */
#include "core/startup.hpp"
#include "core/numbers.hpp"

#include "core/clock.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/kinds.hpp"
#include "core/models.hpp"
#include "core/save.hpp"
#include "core/settings.hpp"
#include "core/startup_splash.hpp"
#include "core/tables.hpp"
#include "core/telemetry.hpp"
#include "core/text/fonts.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/clock.hpp"

#include <cmath>
#include <iterator>

namespace {

// A screen is tall when its long side is more than this many times its short side; a 16:9
// screen (1.7778) is not.
constexpr double TALL_RATIO = 1.788888888888889;

std::string micros_text() { return std::to_string(sys::timer_micros()); }

// --- the steps of init ------------------------------------------------------------------

void set_flags_and_identities() {
    global.DEVMODE = 0;
    global.VR = 0;
    global.BETA = 0;
    global.playerId = "-1";
    global.playerName = "---";
    global.devLogList.clear();
    global.ANALIZED.clear();
    global.season = 2;
    global.languages = LANGUAGE_COUNT;
    global.tutorialsn = 11;
    global.myBirthTime = sys::never_time();
}

// Works out the device name early because the event below and the closing report both send it. The
// platform list is read on iOS alone; elsewhere, or when the asset can't be read, it stays unset.
void set_up_device_and_telemetry() {
    nlohmann::json info = sys::os_info();
    global.udid = read_key(info, "udid", "");
    sys::OsType os = sys::os_type();
    std::optional<std::string> platforms;
    if (os == sys::OsType::ios) {
        init_analytics_kits();
        if (auto text = io::read_asset_text("iosPlatforms")) platforms = *text;
    } else if (os == sys::OsType::android) {
        init_analytics_kits();
    }
    global.deviceName = device_name_for(os, info, platforms);
    anal_event_ext("Initialization", "Started", global.deviceName, static_cast<double>(sys::timer_micros()));
}

void build_tables() {
    init_skins();
    init_upgrades();
    // The cast and the mates keep references to the voice banks that init_dialogs builds.
    hooks().story.init_dialogs();
    hooks().story.init_characters();
    init_mates();
    init_worlds();
}

// Stores the never time as six numbers, from year down to second, before the save step runs.
void reset_trusted_time() {
    double t = sys::never_time();
    global.SECURE_TIME = {double(sys::date_get_year(t)),   double(sys::date_get_month(t)),
                          double(sys::date_get_day(t)),    double(sys::date_get_hour(t)),
                          double(sys::date_get_minute(t)), double(sys::date_get_second(t))};
}

// Must follow the save step, since it compares the balance then in global. The first step has
// already set DEVMODE to 0, so this one only ever raises it.
void check_developer_balance() {
    if (global.SECURE_DONAT == dev_balance()) global.DEVMODE = 1;
}

void runtime_settings() {
    gfx::set_circle_precision(32);
    // Positional sound already fades linearly and unclamped in the audio layer; a double
    // tap is never turned into a second-button click by our input layer.
    sys::set_power_saving(false);
}

void report_complete() {
    log("Initialization complete in " + micros_text() + " v" + GAME_VERSION);
    anal_event_ext("Initialization", "Complete", global.deviceName, static_cast<double>(sys::timer_micros()));
}

// run is a plain function pointer, so a lambda used as a step can't capture anything.
struct InitStep {
    const char* what;
    void (*run)();
};

// The order matters: table sizes, the loaded save and the chosen language are read by the
// steps after the ones that make them.
const InitStep INIT_STEPS[] = {
    {"flags and identities", set_flags_and_identities},
    {"device and telemetry", set_up_device_and_telemetry},
    {"models", init_models},
    {"jet flames", init_flames},
    {"language names", init_localization},
    {"english texts", [] { set_language(LANGUAGE_ENGLISH, false); }},
    {"tables", build_tables},
    {"progress record", init_secure_data},
    {"trusted time", reset_trusted_time},
    {"counter names", init_anal},
    {"save", [] { load(0); }},
    {"developer mode", check_developer_balance},
    {"adverts", [] { hooks().services.ads_init(); }},
    {"language", [] { set_language(global.LANGUAGE, true); }},
    {"emoji", init_emoji},
    {"screen", init_resolution},
    {"music-intensity tracks", init_madness},
    {"level titles", init_titles},
    {"frame clock", reset_frame_clock},
    {"roman numerals", init_roman},
    {"fonts and the damage font", init_fonts},
    {"font offsets", init_font_offsets},
    {"random memory", [] { global.RBNL.clear(); }},
    {"runtime settings", runtime_settings},
    {"report", report_complete},
    {"game scene", [] { rt::runtime().goto_scene(SCENE_GAME); }},
};
// Adding or removing a step stops the build until this count is changed too.
static_assert(std::size(INIT_STEPS) == 26);

}  // namespace

void init() {
    for (const InitStep& step : INIT_STEPS) step.run();
}

std::string device_name_for(sys::OsType os, const nlohmann::json& info, const std::optional<std::string>& ios_platforms) {
    switch (os) {
        case sys::OsType::ios: {
            std::string id = read_key(info, "platform", "Unknown");
            if (!ios_platforms) return id;
            // Only the first line is parsed as JSON. Without a line break find gives npos, and
            // substr then takes the whole text.
            std::string first_line = ios_platforms->substr(0, ios_platforms->find('\n'));
            auto map = io::json_parse(first_line);
            if (map && map->is_object()) {
                auto it = map->find(id);
                if (it != map->end() && it->is_string()) return it->get<std::string>();
            }
            // Reached when the line is no JSON object or has no text for this id; the raw id still
            // names the device.
            return id;
        }
        case sys::OsType::android:
            // Each part falls back on its own, so with both missing the name is "Unknown's
            // Unknown".
            return read_key(info, "MANUFACTURER", "Unknown's") + " " + read_key(info, "MODEL", "Unknown");
        case sys::OsType::desktop:
            return "PC";
    }
    return "Device";
}

// Sorts the two sides and deals them out by orientation, so a portrait phone reported as 2436 by
// 1125 still gets w 1125 and h 2436.
ScreenMetrics screen_metrics(bool desktop, double display_w, double display_h, bool landscape) {
    ScreenMetrics m;
    double a, b;
    if (desktop) {
        // A portrait window of the 750:1334 shape, 100 pixels shorter than the display.
        b = display_h - 100;
        // A display 1080 high gives b = 980 and a = 550, rounded down from 550.97. Their ratio of
        // about 1.782 stays under TALL_RATIO, so monobrov is 0.
        a = std::floor(b / 1334 * 750);
        m.orientation = 0;
    } else {
        a = display_w;
        b = display_h;
        m.orientation = landscape ? 1 : 0;
    }
    double lo = std::min(a, b), hi = std::max(a, b);
    // The test of lo comes first to keep a zero-sized display from being divided by.
    m.monobrov = lo > 0 && hi / lo > TALL_RATIO ? 1 : 0;
    m.w = m.orientation == 0 ? lo : hi;
    m.h = m.orientation == 0 ? hi : lo;
    if (desktop) {
        m.window = true;
        // Centres the window across the display: on one 1920 wide, a window of 550 starts at 685.
        m.window_x = (display_w - m.w) * 0.5;
        m.window_y = 30;
    }
    return m;
}

void init_resolution() {
    bool desktop = sys::os_type() == sys::OsType::desktop;
    ScreenMetrics m = screen_metrics(desktop, sys::display_width(), sys::display_height(),
                                     sys::is_landscape(sys::display_orientation()));
    global.w = m.w;
    global.h = m.h;
    global.SCREEN_ORIENTATION = m.orientation;
    global.monobrov = m.monobrov;
    if (m.window)
        sys::request_window_rect(to_int(m.window_x), to_int(m.window_y), to_int(m.w),
                                 to_int(m.h));
    // The game scene and the frame that the compositing presents take the same size.
    gfx::set_application_surface_size(to_int(m.w), to_int(m.h));
}

// Any value below QUALITY_HIGH becomes QUALITY_LOW, so global.QUALITY holds one of the two. Both
// branches set the same four things; a hook call added to one needs its counterpart in the other,
// or a switch leaves the old state behind.
void set_quality(double q) {
    global.QUALITY = q >= QUALITY_HIGH ? QUALITY_HIGH : QUALITY_LOW;
    RenderHooks& h = hooks().render;
    if (global.QUALITY >= QUALITY_HIGH) {
        h.floor_targets(true);
        h.obstacle_shader(1, ObstacleShader::shiny);
        h.obstacle_shader(2, ObstacleShader::cubemap);
        h.obstacle_shader(3, ObstacleShader::cubemap);
    } else {
        h.floor_targets(false);
        h.obstacle_shader(1, ObstacleShader::glossy_texture);
        h.obstacle_shader(2, ObstacleShader::none);
        h.obstacle_shader(3, ObstacleShader::none);
    }
}

// The persistent instance is created after init returns, so the tables, save and language steps
// have run before it exists.
void define_startup_scenes(rt::Runtime& r) {
    r.define_scene(SCENE_INIT, [] {
        init();
        // Lives until the app quits: it receives the platform's callbacks.
        if (rt::Instance* p = rt::runtime().create(0, 0, static_cast<int>(KindId::oPersistent))) p->persistent = true;
    });
    r.define_scene(SCENE_GAME, [] { rt::create<oSplashScreen>(0, 0); });
}
