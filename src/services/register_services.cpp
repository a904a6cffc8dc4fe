#include "services/register_services.hpp"

#include "core/hooks.hpp"
#include "core/script_args.hpp"
#include "core/save_hooks.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/adverts.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/kits/game_services.hpp"
#include "services/adverts.hpp"
#include "services/cloud.hpp"
#include "services/oPersistent.hpp"
#include "services/share.hpp"
#include "services/trusted_time.hpp"

#include <cmath>
#include <variant>

namespace {

using Args = std::vector<rt::Value>;

rt::Value refused(const std::string& why) { return std::string("error: ") + why; }

// The runner's and the tests' hold on the trusted time and the kits' stand-ins.
void add_scripts(rt::Registry& reg) {
    reg.add_script("get_secure_time", &get_secure_time);
    reg.add_script("file_bin_return_string", &file_bin_return_string);
    reg.add_script("request_server_time", &request_server_time);
    reg.add_script("set_trusted_time", &set_trusted_time,
                   {arg::whole(1, 9999), arg::whole(1, 12), arg::whole(1, 31), arg::whole(0, 23), arg::whole(0, 59), arg::whole(0, 59)});
    // `kit_event social|cloud|push JSON`: a kit's event map, delivered between frames.
    reg.add_script("kit_event", {rt::text_arg(), rt::text_arg()}, [](const Args& a) -> rt::Value {
        const std::string kind = rt::value_text(a[0]);
        rt::AsyncEvent ev;
        if (kind == "social") ev.type = rt::AsyncType::social;
        else if (kind == "cloud") ev.type = rt::AsyncType::cloud;
        else if (kind == "push") ev.type = rt::AsyncType::push;
        else return refused("kit_event takes social, cloud or push");
        auto map = io::json_parse(rt::value_text(a[1]));
        if (!map || !map->is_object()) return refused("kit_event needs a JSON object");
        ev.data = std::move(*map);
        rt::post_async(std::move(ev));
        return std::string("ok");
    });
    reg.add_script("kit_cloud_put", {rt::text_arg(), rt::either_arg()}, [](const Args& a) -> rt::Value {
        kits::cloud::put(rt::value_text(a[0]), rt::value_text(a[1]));
        return std::string("ok");
    });
    reg.add_script("kit_cloud_get", {rt::text_arg()}, [](const Args& a) -> rt::Value {
        return kits::cloud::get(rt::value_text(a[0])).value_or(std::string());
    });
    // `kit_cloud_answer answer [STATUS] [FRAMES]` or `kit_cloud_answer never`.
    reg.add_script("kit_cloud_answer",
                   {rt::text_arg(), arg::whole(-1000, 1000).optional(0.0), arg::whole(1, 1e6).optional(1.0)},
                   [](const Args& a) -> rt::Value {
                       const std::string mode = rt::value_text(a[0]);
                       const double frames = rt::value_number(a[2]);
                       if (mode != "answer" && mode != "never") return refused("kit_cloud_answer takes answer or never");
                       if (!(frames >= 1 && frames <= 1e6)) return refused("kit_cloud_answer needs 1 to 1000000 frames");
                       kits::cloud::set_answer(mode == "never" ? kits::cloud::AnswerMode::never
                                                               : kits::cloud::AnswerMode::answer,
                                               rt::value_number(a[1]), static_cast<int>(frames));
                       return std::string("ok");
                   });
    reg.add_script("ads_rewarded", {rt::whole_arg(REWARD_CORN, REWARD_ABILITIES)},
                   [](const Args& a) -> rt::Value { return ads_rewarded(rt::value_number(a[0])); });
    reg.add_script("get_inapp_value", {rt::whole_arg(0, 0).optional(0.0)},
                   [](const Args& a) -> rt::Value { return get_inapp_value(rt::value_number(a[0])); });
    // The advert stand-in: `ads ready|none|finish|close|fail`, `ads watch [FRAMES]` (each
    // video finishes FRAMES frames after its show, 120 unless told, and closes the frame
    // after) and `ads callback VALUE` (one callback, whatever the state). 1 done, 0 refused.
    reg.add_script("ads", {rt::text_arg(), rt::either_arg().optional(std::string())}, [](const Args& a) -> rt::Value {
        const std::string word = rt::value_text(a[0]);
        const std::string more = rt::value_text(a[1]);
        if (word == "callback") {
            kits::adverts::callback(more);
            return 1.0;
        }
        if (word == "watch" && !more.empty()) {
            const double frames = rt::value_number(a[1]);
            if (!std::holds_alternative<double>(a[1]) || !(frames >= 1 && frames <= 1e6) || frames != std::floor(frames))
                return 0.0;
            return kits::adverts::command(word, static_cast<int>(frames)) ? 1.0 : 0.0;
        }
        return kits::adverts::command(word) ? 1.0 : 0.0;
    });
    reg.add_script("kit_signed_in", {arg::truth()}, [](const Args& a) -> rt::Value {
        kits::game_services::set_signed_in(rt::value_number(a[0]) != 0);
        return std::string("ok");
    });
}

void add_dump(rt::Registry& reg) {
    RT_FIELD(reg, oPersistent, cloudInitialized);
    RT_FIELD(reg, oPersistent, cloudSynchronized);
    RT_FIELD(reg, oPersistent, cloudWaitforSync);
    RT_FIELD(reg, oPersistent, cloudTime);
    RT_FIELD(reg, oPersistent, cloudTimer);
    RT_FIELD(reg, oPersistent, cloudConflict);
    RT_FIELD(reg, oPersistent, cloudConflictLevel);
    RT_FIELD(reg, oPersistent, cloudConflictSoft);
    RT_FIELD(reg, oPersistent, cloudConflictHard);
    RT_FIELD(reg, oPersistent, cloudConflictDevice);
    RT_FIELD(reg, oPersistent, cloudConflictPlayed);
    RT_FIELD(reg, oPersistent, cloudConflictTime);
    RT_FIELD(reg, oPersistent, cloudLoading);
    RT_FIELD(reg, oPersistent, waitController);
    RT_FIELD(reg, oPersistent, cloudError);
    RT_FIELD(reg, oPersistent, internet);
    RT_FIELD(reg, oPersistent, rewardType);
    RT_FIELD(reg, oPersistent, rewardedFinished);
    RT_FIELD(reg, oPersistent, rewardedWait);
    RT_FIELD(reg, oPersistent, socialPermissions);
    reg.add_field(rt::kind_of<oPersistent>(), "alarm0",
                  [](const rt::Instance& i) { return rt::json_number(i.alarm_[0]); });
}

void add_hooks() {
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
    h.game_service_signed_in = [] { return kits::game_services::signed_in(); };
    h.cloud_loading = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p && p->cloudLoading != 0;
    };
    h.cloud_conflict = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p ? p->cloudConflict : 0.0;
    };
    h.cloud_timer = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p ? p->cloudTimer : 0.0;
    };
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
    kits::adverts::reset();
    add_hooks();
    add_scripts(reg);
    add_dump(reg);
}
