#include "services/register_services.hpp"

#include "services/vr_switch.hpp"

#include "core/hooks.hpp"
#include "core/script_args.hpp"
#include "core/save_hooks.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/adverts.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/kits/game_services.hpp"
#include "platform/kits/notifications.hpp"
#include "platform/sys/clock.hpp"
#include "platform/kits/share_sheet.hpp"
#include "services/adverts.hpp"
#include "services/cloud.hpp"
#include "services/cloud_chooser.hpp"
#include "services/game_services.hpp"
#include "services/oPersistent.hpp"
#include "services/reminders.hpp"
#include "services/share.hpp"
#include "services/trusted_time.hpp"

#include <cmath>
#include <variant>

namespace {

using Args = std::vector<rt::Value>;

// The "error: " prefix is how a caller tells a refusal from the "ok" that the kit scripts return.
rt::Value refused(const std::string& why) { return std::string("error: ") + why; }

// The most notifications a runner call puts in the stand-in's pending list at once.
constexpr double MAX_PENDING_FROM_ELSEWHERE = 1000;

// `kit_game_services AVAILABLE SIGNED_IN SIGNIN [NAME [ID]]`: SIGNIN ok, fail or none; the
// player keeps the stand-in's id when no ID is given and has no name when no NAME is.
void add_game_services_scripts(rt::Registry& reg) {
    reg.add_script("game_service_login", &game_service_login);
    reg.add_script("post_score", &post_score, {arg::amount()});
    reg.add_script("kit_game_services",
                   {arg::truth(), arg::truth(), rt::text_arg(),
                    rt::either_arg().optional(std::string()).repeating()},
                   [](const Args& a) -> rt::Value {
                       using kits::game_services::SignIn;
                       const std::string mode = rt::value_text(a[2]);
                       if (mode != "ok" && mode != "fail" && mode != "none")
                           return refused("kit_game_services takes ok, fail or none");
                       // The last argument is declared as repeating, so the limit is kept here:
                       // three fixed arguments, a name and an id.
                       if (a.size() > 5) return refused("kit_game_services takes at most a name and an id");
                       kits::game_services::set_available(rt::value_number(a[0]) != 0);
                       kits::game_services::set_signed_in(rt::value_number(a[1]) != 0);
                       // Only the three accepted words get this far, so the final branch can only
                       // mean "none".
                       kits::game_services::set_sign_in(mode == "ok" ? SignIn::ok : mode == "fail" ? SignIn::fail : SignIn::none);
                       // Left unset, this means a player without a name; a NAME that was given is
                       // passed on as text, whatever it holds.
                       std::optional<std::string> name;
                       if (a.size() > 3) name = rt::value_text(a[3]);
                       kits::game_services::set_player(name, a.size() > 4 ? rt::value_text(a[4]) : kits::game_services::DEFAULT_PLAYER_ID);
                       return std::string("ok");
                   });
}

// The reminders' plan and the notifications stand-in's pending list.
void add_reminder_scripts(rt::Registry& reg) {
    reg.add_script("setup_local_push", &setup_local_push);
    reg.add_script("setup_new_local_push", &setup_new_local_push);
    reg.add_script("kit_notifications", {}, [](const Args&) -> rt::Value {
        // An indent of -1 keeps the list on one line. The replace handler swaps invalid UTF-8 for
        // the replacement character, where dump would otherwise throw.
        return kits::notifications::pending_json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    });
    // `kit_notify_pending N`: N notifications pending from elsewhere.
    reg.add_script("kit_notify_pending", {arg::count(MAX_PENDING_FROM_ELSEWHERE)}, [](const Args& a) -> rt::Value {
        // The argument's limit of 1000 keeps the number well within an int.
        kits::notifications::add_from_elsewhere(static_cast<int>(rt::value_number(a[0])), sys::date_current_datetime());
        return std::string("ok");
    });
}

// The runner's and the tests' hold on the trusted time and the kits' stand-ins.
void add_scripts(rt::Registry& reg) {
    reg.add_script("get_secure_time", &get_secure_time);
    reg.add_script("set_vr", {rt::whole_arg(0, 1)}, [](const std::vector<rt::Value>& a) -> rt::Value {
        set_vr(rt::value_number(a[0]));
        return 0.0;
    });
    reg.add_script("file_bin_return_string", &file_bin_return_string);
    reg.add_script("request_server_time", &request_server_time);
    // `handle_cloudsync TEXT`: a received cloud record, as the event object handles it.
    reg.add_script("handle_cloudsync", {rt::either_arg()}, [](const Args& a) -> rt::Value {
        // Calls the handler directly, past the status and cloudSynchronized checks that
        // async_cloud makes first. It needs a live oPersistent, since the outcome is stored there.
        oPersistent* p = rt::first<oPersistent>();
        if (!p) return refused("no oPersistent");
        handle_cloudsync(*p, rt::value_text(a[0]));
        return std::string("ok");
    });
    reg.add_script("cloudsave_leave_cloud", &cloudsave_leave_cloud);
    reg.add_script("set_trusted_time", &set_trusted_time,
                   {arg::whole(1, 9999), arg::whole(1, 12), arg::whole(1, 31), arg::whole(0, 23), arg::whole(0, 59), arg::whole(0, 59)});
    // `kit_event social|cloud|push JSON`: a kit's event map, delivered between frames.
    reg.add_script("kit_event", {rt::text_arg(), rt::text_arg()}, [](const Args& a) -> rt::Value {
        // The kind is settled before the JSON is parsed, so an unknown kind is the error reported
        // even when the JSON is bad too.
        const std::string kind = rt::value_text(a[0]);
        rt::AsyncEvent ev;
        if (kind == "social") ev.type = rt::AsyncType::social;
        else if (kind == "cloud") ev.type = rt::AsyncType::cloud;
        else if (kind == "push") ev.type = rt::AsyncType::push;
        else return refused("kit_event takes social, cloud or push");
        auto map = io::json_parse(rt::value_text(a[1]));
        // The event handlers read keys from a map, so any other JSON, such as a list or a number,
        // is turned down here.
        if (!map || !map->is_object()) return refused("kit_event needs a JSON object");
        ev.data = std::move(*map);
        // Posted, not called: "ok" says that the event was accepted, not that oPersistent has
        // already handled it. A script that checks the effect has to let the delivery happen
        // first.
        rt::post_async(std::move(ev));
        return std::string("ok");
    });
    reg.add_script("kit_cloud_put", {rt::text_arg(), rt::either_arg()}, [](const Args& a) -> rt::Value {
        kits::cloud::put(rt::value_text(a[0]), rt::value_text(a[1]));
        return std::string("ok");
    });
    reg.add_script("kit_cloud_get", {rt::text_arg()}, [](const Args& a) -> rt::Value {
        // A key that was never stored and a key stored with empty text give the same empty answer.
        return kits::cloud::get(rt::value_text(a[0])).value_or(std::string());
    });
    // `kit_cloud_answer answer [STATUS] [FRAMES]` or `kit_cloud_answer never`.
    reg.add_script("kit_cloud_answer",
                   {rt::text_arg(), arg::whole(-1000, 1000).optional(0.0), arg::whole(1, 1e6).optional(1.0)},
                   [](const Args& a) -> rt::Value {
                       const std::string mode = rt::value_text(a[0]);
                       const double frames = rt::value_number(a[2]);
                       if (mode != "answer" && mode != "never") return refused("kit_cloud_answer takes answer or never");
                       // Written as a negated range so that NaN, which fails every comparison, is
                       // refused as well. The cast to int below relies on this.
                       if (!(frames >= 1 && frames <= 1e6)) return refused("kit_cloud_answer needs 1 to 1000000 frames");
                       // The status and the frame count are handed over in both modes; with
                       // "never" they are simply the defaults unless given.
                       kits::cloud::set_answer(mode == "never" ? kits::cloud::AnswerMode::never
                                                               : kits::cloud::AnswerMode::answer,
                                               rt::value_number(a[1]), static_cast<int>(frames));
                       return std::string("ok");
                   });
    // `kit_share_sheet COMPLETED CODE TEXT [AWAY]`: what the next launches of the share sheet
    // report, and on Android the seconds the game is away meanwhile.
    reg.add_script("kit_share_sheet",
                   {arg::truth(), arg::whole(-1, 1000), rt::either_arg(), arg::number(0, 86400).optional(0.0)},
                   [](const Args& a) -> rt::Value {
                       // Rounded before the range test, so 1000.4 counts as 1000 and passes, while
                       // 1000.6 becomes 1001 and is refused. After that the cast to int loses
                       // nothing.
                       const double code = std::round(rt::value_number(a[1])), away = rt::value_number(a[3]);
                       if (!(code >= -1 && code <= 1000)) return refused("kit_share_sheet needs an activity code from -1 to 1000");
                       if (!(away >= 0 && away <= 86400)) return refused("kit_share_sheet needs 0 to 86400 seconds away");
                       kits::share_sheet::script(rt::value_number(a[0]) != 0, static_cast<int>(code),
                                                 rt::value_text(a[2]), away);
                       return std::string("ok");
                   });
    reg.add_script("share_text", {arg::amount()}, [](const Args& a) -> rt::Value {
        return share_text(rt::value_number(a[0]));
    });
    reg.add_script("ads_rewarded", {rt::whole_arg(REWARD_CORN, REWARD_ABILITIES)},
                   [](const Args& a) -> rt::Value { return ads_rewarded(rt::value_number(a[0])); });
    // The range 0 to 0 admits a single value, which is also the default, so the argument may be
    // left out.
    reg.add_script("get_inapp_value", {rt::whole_arg(0, 0).optional(0.0)},
                   [](const Args& a) -> rt::Value { return get_inapp_value(rt::value_number(a[0])); });
    // The advert stand-in: `ads ready|none|finish|close|fail`, `ads watch [FRAMES]` (each
    // video finishes FRAMES frames after its show, 120 unless told, and closes the frame
    // after) and `ads callback VALUE` (one callback, whatever the state). 1 done, 0 refused.
    reg.add_script("ads", {rt::text_arg(), rt::either_arg().optional(std::string())}, [](const Args& a) -> rt::Value {
        const std::string word = rt::value_text(a[0]);
        const std::string more = rt::value_text(a[1]);
        // Taken first and passed on as it is, even when empty, so that odd callback values can be
        // tried on rewarded_video_callback. It reports 1 without looking at any result.
        if (word == "callback") {
            kits::adverts::callback(more);
            return 1.0;
        }
        if (word == "watch" && !more.empty()) {
            const double frames = rt::value_number(a[1]);
            // The value must have arrived as a number and be whole: `ads watch 30` passes 30 on,
            // while `ads watch 2.5` and `ads watch soon` both give 0. The negated range also turns
            // NaN away before the cast.
            if (!std::holds_alternative<double>(a[1]) || !(frames >= 1 && frames <= 1e6) || frames != std::floor(frames))
                return 0.0;
            return kits::adverts::command(word, static_cast<int>(frames)) ? 1.0 : 0.0;
        }
        return kits::adverts::command(word) ? 1.0 : 0.0;
    });
    // Changes the signed-in state alone, where kit_game_services also sets the availability, the
    // sign-in outcome and the player. Flipping it lets the Android cloud start in oPersistent's
    // alarm go ahead.
    reg.add_script("kit_signed_in", {arg::truth()}, [](const Args& a) -> rt::Value {
        kits::game_services::set_signed_in(rt::value_number(a[0]) != 0);
        return std::string("ok");
    });
    add_game_services_scripts(reg);
    add_reminder_scripts(reg);
}

void add_dump(rt::Registry& reg) {
    // The list is kept by hand: a field added to oPersistent shows up in the dump only once it is
    // named here.
    RT_FIELDS(reg, oPersistent, cloudInitialized, cloudSynchronized, cloudWaitforSync, cloudTime, cloudTimer,
              cloudConflict, cloudConflictLevel, cloudConflictSoft, cloudConflictHard, cloudConflictDevice,
              cloudConflictPlayed, cloudConflictTime, cloudLoading, waitController, cloudAdoptFailed, cloudError,
              internet, rewardType, rewardedFinished, rewardedWait, socialPermissions);
    // The alarm is an element of an array that oPersistent inherits, not a field of its own, so it
    // gets its own reader. It shows the steps left until the next try of the cloud start.
    reg.add_field(rt::kind_of<oPersistent>(), "alarm0",
                  [](const rt::Instance& i) { return rt::json_number(i.alarm_[0]); });
}

void add_hooks() {
    // A reference to the shared table, so each assignment below takes effect for every user of the
    // hooks at once.
    ServicesHooks& h = hooks().services;
    h.ads_init = &ads_init;
    h.ads_rewarded = &ads_rewarded;
    h.ads_playing = &ads_playing;
    h.get_inapp_value = &get_inapp_value;
    h.get_secure_time = &get_secure_time;
    h.request_server_time = &request_server_time;
    h.server_time_tick = &server_time_tick;
    h.controller_http = &server_time_reply;
    h.push_and_share_step = &push_and_share_step;
    h.share = [](double score, bool with_image) { share(score, with_image); };
    h.game_service_signed_in = [] { return kits::game_services::signed_in(); };
    h.game_service_login = &game_service_login;
    h.game_service_show_leaderboards = &game_service_show_leaderboards;
    h.post_score = &post_score;
    h.player_name_step = &player_name_step;
    h.setup_local_push = &setup_local_push;
    // Looked up when called, because the hooks are installed before the start-up scene has created
    // the object. Until then the cloud reads as not loading.
    h.cloud_loading = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p && p->cloudLoading != 0;
    };
    // Without the object the answer is 0, the same as no conflict, so a caller needs no separate
    // test.
    h.cloud_conflict = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p ? p->cloudConflict : 0.0;
    };
    h.cloud_timer = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p ? p->cloudTimer : 0.0;
    };
    h.draw_cloud_caption = &draw_cloud_caption;
    h.draw_cloud_conflict = &draw_cloud_conflict;
    h.set_vr = &set_vr;
    h.social_permissions = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p ? p->socialPermissions : std::vector<std::string>{};
    };
    // The fallback is -1, not 0, which keeps a missing object apart from an alarm that has steps
    // left.
    h.cloud_alarm = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p ? p->alarm_[0] : -1.0;
    };
    // The save code gets the gate and the upload as two separate hooks. Nothing here ties them
    // together, so cloud_ready has to be asked before cloudsave_send is called.
    SaveHooks& save = save_hooks();
    save.cloud_ready = &cloud_upload_ready;
    save.cloudsave_send = &cloudsave_send;
}

}  // namespace

void register_services(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oPersistent>();
    // A new game starts with the kits' stand-ins as a fresh device has them.
    kits::cloud::reset();
    kits::game_services::reset();
    kits::share_sheet::reset();
    kits::adverts::reset();
    kits::notifications::reset();
    // Writes the same functions into the same slots every time, so running it again for another
    // new game changes nothing.
    add_hooks();
    add_scripts(reg);
    add_dump(reg);
}
