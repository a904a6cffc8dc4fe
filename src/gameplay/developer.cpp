/*
 * Turns typed commands, key presses and a scripted timeline into direct changes of the globals and
 * the run controller. A command is looked up in a table of callbacks; those that ask for a number
 * keep the prompt's id in the controller, and the answer arrives later as an event matched against
 * that id. Key presses in the action tables pass through devbutt, so they do nothing while DEVMODE
 * is 0. The screenshot mode keeps its own camera and slow-motion values in the controller, copied
 * from the live camera on entry and moved step by step afterwards. The benchmark is a counter
 * there too, with -1 for idle.
 */
#include "gameplay/developer.hpp"

#include "assets/names.hpp"
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/numbers.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oEnemy.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/actors/oVtext.hpp"
#include "gameplay/actors/obstacles.hpp"
#include "gameplay/director.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/input.hpp"
#include "gameplay/loadout.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/progression.hpp"
#include "gameplay/intro_level.hpp"
#include "gameplay/run_control.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/audio/audio.hpp"
#include "platform/input/input.hpp"
#include "platform/io/files.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/dialogs.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>

namespace {

constexpr double DEV_BALANCE = 482015736;
constexpr double RAD = std::numbers::pi / 180;
// One more than the highest case in dev_benchmark_step: the counter returns to -1 on reaching it,
// so a new case 11 would need 12 here to run.
constexpr int BENCHMARK_MOMENTS = 11;
constexpr double ESPM_MAX = 100;

bool desktop() { return sys::os_type() == sys::OsType::desktop; }
bool dev(int key) { return devbutt(key) != 0; }
// The first pointer's y in GUI pixels.
double pointer_gui_y() {
    // Scales window pixels to GUI pixels: with a window 1080 high and global.h at 540, a pointer
    // at 800 gives 400. If either height is not positive the factor is 1, which also avoids a
    // division by zero.
    const int wh = sys::window_height();
    return input::pointer_y(0) * (wh > 0 && global.h > 0 ? global.h / wh : 1.0);
}

// True on all steps while the key is down, unlike dev(), which answers for the press alone.
// held_keys multiplies the result, so it counts as 0 or 1 there.
bool dev_held(int key) { return global.DEVMODE != 0 && input::key_held(key); }

std::string voice_line(const audio::VoiceInfo& v) {
    return std::to_string(v.sound) + " (" + (audio::sound_is_music(v.sound) ? "music" : "sound") +
           "): " + audio::sound_name(v.sound);
}

// "showsnd": every playing sound as id (kind): name; in one line.
std::string playing_sounds() {
    std::string out;
    for (const audio::VoiceInfo& v : audio::voices())
        if (v.sound < 100000) out += voice_line(v) + "; ";
    return out;
}

// "log": the log file line by line, each line also to the debug output and the clipboard.
void log_command() {
    // Without the file there is nothing to copy, so the clipboard and any open text stay
    // untouched.
    if (!io::file_exists("log.txt")) {
        sys::show_message_async("Log does not exist");
        return;
    }
    std::string text;
    for (const std::string& line : io::read_lines("log.txt")) {
        std::cout << line << '\n';
        text += line + "\n";
    }
    // On a desktop the text goes into a prompt for the user to copy by hand; elsewhere it is put
    // on the clipboard directly.
    if (desktop()) {
        sys::get_string_async("Copy this:", text);
    } else {
        sys::clipboard_set(text);
        sys::show_message_async("Log copied to clipboard");
    }
}

// VR is a 0 or 1 number, so 1 minus it is the other state. The service hook receives the wanted
// value; global.VR is not written here.
void set_vr_toggle() { hooks().services.set_vr(1 - global.VR); }

void own_every_pot() {
    // An id outside SECURE_OWNPOT is skipped rather than growing the array. The skins list is
    // rebuilt after the loop so that it is made from the new ownership.
    for (int id : global.skinid)
        if (id >= 0 && id < static_cast<int>(global.SECURE_OWNPOT.size())) global.SECURE_OWNPOT[static_cast<size_t>(id)] = 1;
    hooks().ui.build_skins_list();
}

using Command = std::function<void(oController&)>;

// The table is built on the first call and kept for the rest of the run. Keys are matched exactly,
// so the case of a typed command matters.
const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"anoise", [](oController& c) { c.antiNoiseDev = 1; }},
        {"autoplay", [](oController& c) { c.devAutoplay = 1; }},
        {"cs", [](oController&) {
             // With no UI state the id is taken as -1, and the message still appears. It shows 1
             // or 0 for whether the surface exists, then the id.
             const oUIState* u = rt::first<oUIState>();
             const double s = u ? u->cornsurf : -1;
             sys::show_message_async(std::string(gfx::surface_exists(to_int(s)) ? "1" : "0") + " " + number_text(s));
         }},
        {"dc", [](oController&) {
             if (oUIState* u = rt::first<oUIState>()) {
                 // The id is replaced by -1 straight after the free, so the field does not go on
                 // naming a released surface.
                 gfx::surface_free(to_int(u->cornsurf));
                 u->cornsurf = -1;
             }
         }},
        {"quib", [](oController& c) { c.devQuib = 1; }},
        {"quib2", [](oController& c) { sys::get_string_async("Copy this:", c.devQuibTxt); }},
        {"erase", [](oController&) {
             // The file is deleted first so that load(0) runs without it. change_level(1) then
             // sets the level up and, given a controller, finishes with save(), so this command
             // also writes a save.
             io::delete_file("WAKEUP");
             load(0);
             change_level(1);
             update_player_upgrades();
         }},
        {"cget", [](oController&) {
             if (!desktop()) log("cget: " + kits::cloud::get("csfile_WAKEUP").value_or(""));
         }},
        {"clearlog", [](oController&) { io::delete_file("log.txt"); }},
        {"dev", [](oController&) { global.DEVMODE = 1 - global.DEVMODE; }},
        {"d", [](oController&) {}},  // the runtime has no debug overlay of its own
        {"a", [](oController&) {}},  // nor an audio debug view
        {"fbs", [](oController&) {
             sys::show_message_async(std::string("ready ") + (kits::social::ready() ? "1" : "0") + "; status " +
                                     kits::social::status());
         }},
        {"fbl", [](oController&) { kits::social::login(hooks().services.social_permissions()); }},
        {"gpm", [](oController&) { sys::show_message_async(input::pad_description(0)); }},
        {"gpo", [](oController& c) { c.devGpadCallback = sys::get_integer_async("Gamepad", c.devGpadOutput); }},
        {"log", [](oController&) { log_command(); }},
        {"cbget", [](oController&) { sys::show_message_async(sys::clipboard_get()); }},
        {"login", [](oController&) { hooks().services.game_service_login(); }},
        {"logina", [](oController&) { sys::show_message_async("Google Play Games login available: 1"); }},
        {"loginstatus", [](oController&) {
             sys::show_message_async(std::string("Google Play Games login status: ") +
                                     (hooks().services.game_service_signed_in() ? "1" : "0"));
         }},
        {"lvl", [](oController& c) { c.DEVgetlevel = sys::get_integer_async("LEVEL", global.SECURE_LEVEL); }},
        {"resume", [](oController&) { audio::resume_all(); }},
        {"rich", [](oController&) { global.SECURE_DONAT = global.SECURE_MONEY = DEV_BALANCE; }},
        {"goldman", [](oController&) { global.SECURE_DONAT = DEV_BALANCE; }},
        {"bomj", [](oController&) { global.SECURE_DONAT = global.SECURE_MONEY = 0; }},
        {"pushcs", [](oController&) { log("pushcs: no local-notification service on this platform"); }},
        {"slog", [](oController&) { server_log(get_player_info()); }},
        {"stops", [](oController&) { audio::stop_all(); }},
        {"pauses", [](oController&) { audio::pause_all(); }},
        {"showsnd", [](oController&) { sys::show_message_async(playing_sounds()); }},
        {"slomores", [](oController&) { renew_slomo_emitter(); }},
        {"espm", [](oController& c) { c.DEVgetespm = sys::get_integer_async("Divide to (integer):", c.DEVespm); }},
        {"info", [](oController&) { sys::show_message_async(sys::os_info().dump()); }},
        {"mres", [](oController& c) {
             // The old voice is stopped and its id dropped before the menu music starts, otherwise
             // two tracks could overlap. The new voice is set to full gain at once, provided one
             // was started.
             if (c.music >= 0) audio::stop(audio::Voice{c.music});
             c.music = -1;
             start_menu_music(c);
             if (c.music >= 0) audio::set_gain(audio::Voice{c.music}, 1);
         }},
        {"mgain", [](oController& c) {
             if (c.music >= 0) audio::set_gain(audio::Voice{c.music}, 1);
         }},
        {"skins", [](oController&) { own_every_pot(); }},
        {"ui", [](oController&) {
             if (oUIState* u = rt::first<oUIState>()) u->enabled = 1 - u->enabled;
         }},
        {"vr", [](oController&) { set_vr_toggle(); }},
    };
    return table;
}

// The value of a confirmed number reply, or nothing.
std::optional<double> confirmed_value(const rt::AsyncEvent& ev) {
    // A reply without a status counts as 0, that is, not confirmed.
    if (ev.data.value("status", 0.0) != 1) return std::nullopt;
    auto it = ev.data.find("value");
    // A value sent as text is refused, not converted.
    if (it == ev.data.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Infinity and NaN would survive the later clamps and whole-number tests badly, so they stop
    // here and the callers see finite numbers.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The screenshot mode's free camera, one step.
void free_camera(oController& c) {
    // SHIFT makes movement and zoom four times as fast.
    const double m = input::key_held(input::key::SHIFT) ? 4 : 1;
    const double sw = global.w / 2, sh = global.h / 2;
    const double px = input::pointer_x(0), py = input::pointer_y(0);
    // The heading in degrees is not stored: it is recovered from the line between camera and
    // target, then turned by the pointer's distance from the screen centre. A pointer at the right
    // edge (px = 2 * sw) turns it by -90 * camratio degrees.
    double d = std::atan2(c.ssTary - c.ssCamy, c.ssTarx - c.ssCamx) / RAD;
    if (sw > 0) d -= (px - sw) / sw * 90 * global.camratio;
    // Opposite keys cancel out. The sideways direction is the heading less 90 degrees: at heading
    // 0 the right arrow moves y by -6, or -24 with SHIFT.
    const double strafe = 6 * m * (input::key_held(input::key::RIGHT) - input::key_held(input::key::LEFT));
    c.ssCamx += strafe * std::cos((d - 90) * RAD);
    c.ssCamy += strafe * std::sin((d - 90) * RAD);
    const double ground = std::hypot(c.ssTarx - c.ssCamx, c.ssTary - c.ssCamy);
    // Positive pitch looks down, since it grows as the camera rises above its target.
    double dd = std::atan2(c.ssCamz - c.ssTarz, std::max(ground, 1e-9)) / RAD;
    if (sh > 0) dd += (py - sh) / sh * 90 * global.camratio;
    // Stopping short of 90 degrees keeps the tangent used for the target's height finite, and
    // keeps the view from tipping over the vertical.
    dd = std::clamp(dd, -89.9, 89.9);
    const double l = (input::key_held(input::key::UP) - input::key_held(input::key::DOWN)) * m;
    // Forward movement follows the pitch as well as the heading and has a length of 6 * m. At a
    // pitch of 30 degrees and m = 1 that is about 5.2 along the ground and 3 downward.
    c.ssCamx += l * std::cos(dd * RAD) * 6 * std::cos(d * RAD);
    c.ssCamy += l * std::cos(dd * RAD) * 6 * std::sin(d * RAD);
    c.ssCamz -= l * std::sin(dd * RAD) * 6;
    // The target is put one unit ahead on the ground and tan(dd) lower, so the two atan2 calls of
    // the next step give back the same d and dd. This is how the angles survive between steps.
    c.ssTarx = c.ssCamx + std::cos(d * RAD);
    c.ssTary = c.ssCamy + std::sin(d * RAD);
    c.ssTarz = c.ssCamz - std::tan(dd * RAD);
    // Recentring makes the next pointer offset a fresh movement. Without it a pointer resting off
    // centre would keep turning the camera.
    input::warp_pointer(sw, sh);
    c.ssFov = std::clamp(c.ssFov + input::mouse_wheel() * m, 1.0, 179.0);
}

// Entering copies the live camera so the free one starts from the same view. Leaving changes
// scrshtMode alone; the other ss fields keep their values until they are overwritten on the next
// entry.
void set_screenshot_mode(oController& c, bool on) {
    c.scrshtMode = on ? 1 : 0;
    if (on) {
        c.ssCamx = global.camx;
        c.ssCamy = global.camy;
        c.ssCamz = global.camz;
        c.ssTarx = global.tarx;
        c.ssTary = global.tary;
        c.ssTarz = global.tarz;
        c.ssFov = global.camfov;
        // Despite its name, ssPlay 1 is the frozen state: screenshot_mode_step then aims ssSlomo
        // at 0.000001.
        c.ssPlay = 1;
        c.ssSlomo = 0.000001;  // frozen at once
    }
    log(std::string("Screenshot mode: ") + (on ? "on" : "off"));
}

void golden_corn_burst() {
    // The balance rises by 3 up front, one for each piece of the loop, whether or not the pieces
    // can be created.
    global.SECURE_DONAT += 3;
    for (int k = 0; k < 3; ++k) {
        auto* g = rt::create<oGoldenCorn>(0, 500);
        if (!g) continue;
        g->z = 50;
        g->vsped = sys::random_range(0, 6);
        g->hsped = sys::random_range(-3, 3);
        g->dsped = sys::random_range(-3, 3) + global.fspeed;
    }
}

void full_screen_toggle() {
    // The switch comes before the display size is read, and set_orientation last, because it works
    // from the new width.
    sys::toggle_fullscreen();
    global.w = sys::display_width();
    global.h = sys::display_height();
    set_orientation(1);
}

// The action is a plain function pointer, so the lambdas in the table cannot capture anything; all
// they need comes from the controller or the globals.
struct KeyAction {
    int key;
    void (*act)(oController&);
};

// The enemies of the letter keys, at (0, 1000).
constexpr std::pair<int, KindId> ENEMY_KEYS[] = {
    {'E', KindId::oEnemyEnder},  {'R', KindId::oEnemyRapid},   {'W', KindId::oEnemyDisruptor},
    {'Y', KindId::oEnemyLaser},  {'U', KindId::oEnemyMelee},   {'I', KindId::oEnemyMissile},
    {'H', KindId::oEnemyHomingMissile},
};

// Run in table order by developer_keys_step, and several keys pressed in one frame all act. A key
// written as F1 plus n is the one n places after F1, so F1 + 1 is F2.
const KeyAction DEV_KEYS[] = {
    {'A', [](oController& c) { if (c.normalPlay) dev_force_spawn(); }},
    {'B', [](oController& c) {
         if (!c.normalPlay) return;
         // Existing enemies get 0 hp and the spawn budget is emptied before the boss is called, so
         // the level stands as if its ordinary enemies were used up.
         rt::for_each<oEnemy>([](oEnemy& e) { e.hp = 0; });
         c.spawnpoints = 0;
         dev_call_boss();
     }},
    {'G', [](oController&) { golden_corn_burst(); }},
    {'Z', [](oController& c) { if (c.music >= 0) audio::set_position(audio::Voice{c.music}, 104); }},
    {'L', [](oController&) { global.SECURE_LEVEL = std::min(global.SECURE_LEVEL + 1, DEV_LEVEL_KEY_MAX); }},
    {'F', [](oController&) {
         if (oHero* h = rt::first<oHero>()) {
             h->firerate += 1;
             hooks().ui.redraw_hp(*h, 1, 0);
         }
     }},
    {'P', [](oController& c) {
         poof_effect(100, 400, 50, 30, 6, sys::irandom_range(1, 3));
         c.fval = 40;
     }},
    {input::key::F1 + 1, [](oController& c) {
         // devsound flips between 0 and 1 and serves directly as the master gain.
         c.devsound = 1 - c.devsound;
         audio::set_master_gain(c.devsound);
     }},
    {input::key::F1 + 7, [](oController& c) {
         if (oUIState* u = rt::first<oUIState>()) {
             u->page = PAGE_INTRO;
             u->pagef[PAGE_INTRO] = 1;
             u->pagef[PAGE_MAIN] = 0;
         }
         c.intro = 1.2;
     }},
    {input::key::F1 + 2, [](oController& c) {
         c.pfx = 0;
         // dev() reads DEVMODE afresh for each key, so the table entries after this one are
         // already dead in the same step.
         global.DEVMODE = 0;
     }},
    {'V', [](oController&) { set_vr_toggle(); }},
    {input::key::F1 + 4, [](oController&) { full_screen_toggle(); }},
};

void held_keys(oController& c) {
    // Repeats on each step while held: a hundred pairs of sounds per step, which loads the audio
    // heavily.
    if (dev_held('O')) {
        poof_effect(100, 400, 50, 30, 6, 3);
        for (int k = 0; k < 100; ++k) {
            play_on_slomo_emitter(0);
            play_nice_sound(snd::sndPop, 0, 0);
        }
        c.obstaclesTime = 0;
    }
    // Each key gives 4 GUI pixels of width per step, and holding both gives 0, which skips the
    // orientation update.
    const double step = dev_held(input::key::NUMPAD_ADD) * 4.0 - dev_held(input::key::NUMPAD_SUBTRACT) * 4.0;
    if (step != 0) {
        // set_orientation divides by the width: keep a usable screen.
        global.w = std::max(global.w + step, DEV_MIN_WIDTH);
        set_orientation(global.SCREEN_ORIENTATION);
    }
    if (input::key_held(input::key::NUMPAD_DIVIDE)) global.SLOMO *= 0.99;
}

}  // namespace

double devbutt(double key) {
    // The code arrives as a double, so it is converted and checked against the key range before
    // the input lookup. With developer mode off the input is not asked at all.
    int k = to_int(key);
    return global.DEVMODE != 0 && k >= 0 && k < input::KEY_CODES && input::key_pressed(k) ? 1 : 0;
}

void dev_command(oController& c, const std::string& text) {
    const auto& t = commands();
    if (auto it = t.find(text); it != t.end()) it->second(c);
}

void developer_console_reply(oController& c, const rt::AsyncEvent& ev) {
    // A missing id becomes -2, not -1, because the prompt fields are reset to -1 once answered and
    // an event without an id must not match one of those.
    const double id = ev.data.value("id", -2.0);
    const double status = ev.data.value("status", 0.0);
    std::string result;
    if (auto it = ev.data.find("result"); it != ev.data.end() && it->is_string()) result = it->get<std::string>();
    if (id == c.devConsolePassDialog) {
        c.devConsolePassDialog = -1;
        c.devConsolePass = result;  // whatever the status
    } else if (id == c.DEVcmdstring) {
        // The id is cleared before the command runs, so this prompt is already closed if the
        // command opens another.
        c.DEVcmdstring = -1;
        if (status == 1) dev_command(c, result);
    } else if (id == c.DEVgetlevel) {
        c.DEVgetlevel = -1;
        // Only a confirmed whole level: a cancel or a stray text must not jump anywhere.
        if (auto v = confirmed_value(ev); v && *v >= 1 && *v == std::floor(*v)) change_level(*v);
    } else if (id == c.DEVgetespm) {
        c.DEVgetespm = -1;
        // Rounded and kept within 1 to ESPM_MAX: 0 becomes 1 and 250 becomes 100.
        if (auto v = confirmed_value(ev)) c.DEVespm = std::clamp(std::round(*v), 1.0, ESPM_MAX);
    } else if (id == c.devGpadCallback) {
        c.devGpadCallback = -1;
        // Accepts -1 without a connection test, or the whole number of a slot with a gamepad
        // connected; other replies keep the old choice.
        if (auto v = confirmed_value(ev); v && *v == std::floor(*v) &&
                                          (*v == -1 || (*v >= 0 && *v < input::PAD_SLOTS && input::pad_connected(to_int(*v)))))
            c.devGpadOutput = *v;
    }
}

void developer_forward_speed(const oController&) {
    if (global.DEVMODE == 0) return;
    // A pointer at GUI height 400 gives a speed of 40. The trigger is read afterwards and wins
    // while pressed: half way, at 0.5, it sets 50.
    if (input::key_held('Q')) global.fspeed = pointer_gui_y() / 10;
    const double rt_value = input::pad_axis(global.GAMEPAD, input::PadAxis::righttrigger);
    if (rt_value > 0) global.fspeed = rt_value * 100;
}

void screenshot_mode_step(oController& c) {
    if (c.scrshtMode != 1) return;
    // SPACE with SHIFT is left out because developer_keys_step uses that pair to switch the whole
    // mode.
    if (input::key_pressed(input::key::SPACE) && !input::key_held(input::key::SHIFT)) c.ssPlay = 1 - c.ssPlay;
    const double goal = c.ssPlay == 1 ? 0.000001 : 1;
    const double k = 0.1 * global.TA;
    // Moves by 0.1 * TA per step and lands on the goal once it is within that distance, so it
    // cannot swing around it. At TA 1 a full change takes about ten steps.
    c.ssSlomo = std::abs(goal - c.ssSlomo) <= k ? goal : c.ssSlomo + (goal > c.ssSlomo ? k : -k);
    free_camera(c);
    rt::for_each<oVtext>([](oVtext& v) { v.t = std::max(v.t, 2.5); });
    rt::for_each<oObstacle>([](oObstacle& o) { o.sf = 1; });
    rt::for_each<oPalm>([](oPalm& p) { p.sf = 1; });
}

void developer_counters_step(oController& c) {
    // Outside play and during dialogs the sums restart, so averages cover one unbroken stretch of
    // play. After a reset the count is 0, so there is no average until a step is counted.
    if (!c.play || c.dialog) {
        c.devMusicInt = c.devMusicIntN = c.devAccuracy = c.devAccuracyN = 0;
        return;
    }
    // Sum and count grow together: steps with spawnf 2 and 4 leave 6 and 2, an average of 3.
    c.devMusicInt += c.spawnf;
    c.devMusicIntN += 1;
}

void developer_keys_step(oController& c) {
    for (const KeyAction& k : DEV_KEYS)
        if (dev(k.key)) k.act(c);
    for (const auto& [key, kind] : ENEMY_KEYS)
        if (dev(key)) rt::runtime().create(0, 1000, static_cast<int>(kind));
    if (desktop() && dev(input::key::F1 + 3)) set_orientation(global.SCREEN_ORIENTATION == 1 ? 0 : 1);
    // Since the keys run last in the step, the free camera first moves in the step after the mode
    // is switched on.
    if (global.DEVMODE && input::key_held(input::key::SHIFT) && input::key_pressed(input::key::SPACE))
        set_screenshot_mode(c, c.scrshtMode != 1);
    if (input::pad_pressed(global.GAMEPAD, input::PadButton::select)) full_screen_toggle();
    // Reads the input directly, because dev() is false while DEVMODE is 0 and could not switch it
    // back on.
    if (desktop() && (input::key_pressed(input::key::BACKSPACE) || input::pad_pressed(global.GAMEPAD, input::PadButton::start)))
        global.DEVMODE = 1 - global.DEVMODE;
    // Comes after the switch above, so held keys follow the new mode at once.
    held_keys(c);
}

void dev_benchmark() {
    if (oController* c = controller()) c->devBenchmark = 0;
}

void dev_benchmark_step(oController& c) {
    // Negative means idle. Otherwise one case runs per call, which gives the game a step to react
    // between moments.
    if (c.devBenchmark < 0) return;
    oUIState* u = rt::first<oUIState>();
    switch (to_int(c.devBenchmark)) {
    case 0: global.DEVMODE = 1; break;
    case 1:
        c.tutorialShow = 0;
        log("STEP 2");
        // A tutorial is marked as viewed only if its id lies inside the list; -1 marks nothing.
        // The mark precedes save() so that it is set when the save is made.
        if (c.tutorialId > -1 && c.tutorialId < static_cast<double>(global.tutorialViewed.size()))
            global.tutorialViewed[to_int<size_t>(c.tutorialId)] = 1;
        log("STEP 2.1");
        save();
        log("STEP 2.2");
        break;
    case 2: c.pause = 1; break;
    case 3: end_intro_level(1); log("STEP 3"); break;
    case 4: play_button(); log("STEP 4"); break;
    case 5: hooks().story.skip_dialogs(); log("STEP 5"); break;
    case 6: end_game(); break;
    // An empty moment, which leaves one more step between ending the game and continuing it.
    case 7: break;
    case 8: continue_playing(); break;
    case 9:
        if (u) u->page = PAGE_SETTINGS;
        log(playing_sounds());
        break;
    case 10: sys::clipboard_set("asd"); break;
    default: break;
    }
    c.devBenchmark += 1;
    if (c.devBenchmark >= BENCHMARK_MOMENTS) c.devBenchmark = -1;
}
