#pragma once
// What the platform services provide to the earlier subsystems.

#include "platform/runtime/async.hpp"
#include "platform/sys/clock.hpp"

#include <functional>
#include <string>
#include <vector>

struct ServicesHooks {
    // Sets up rewarded adverts. Default: nothing.
    std::function<void()> ads_init = [] {};
    // The trusted current time (a day-count date); default: the never-time sentinel.
    std::function<double()> get_secure_time = [] { return sys::never_time(); };
    // Signs in to the game services. Default: nothing.
    std::function<void()> game_service_login = [] {};
    // True while the game services are signed in. Default: false.
    std::function<bool()> game_service_signed_in = [] { return false; };
    // Sends the time-server request. Default: nothing.
    std::function<void()> request_server_time = [] {};
    // The trusted-time tick of the controller's begin step. Default: nothing.
    std::function<void()> server_time_tick = [] {};
    // The player name after sign-in (controller step). Default: nothing.
    std::function<void()> player_name_step = [] {};
    // Reminder re-planning stages and the share reward (controller step). Default: nothing.
    std::function<void()> push_and_share_step = [] {};
    // A reply to a web request, delivered to the controller. Default: ignored.
    std::function<void(const rt::AsyncEvent&)> controller_http = [](const rt::AsyncEvent&) {};
    // Posts the run score to the leaderboard. Default: nothing.
    std::function<void(double score)> post_score = [](double) {};
    // Shows the game services' leaderboards. Default: nothing.
    std::function<void()> game_service_show_leaderboards = [] {};
    // oPersistent.cloudConflict, 1 while the conflict chooser waits for a choice. Default: 0.
    std::function<double()> cloud_conflict = [] { return 0.0; };
    // oPersistent.cloudTimer, seconds left of the start-up cloud wait. Default: 0.
    std::function<double()> cloud_timer = [] { return 0.0; };
    // Menu layer: the cloud search caption and its progress bar. Default: draws nothing.
    std::function<void()> draw_cloud_caption = [] {};
    // The cloud conflict chooser inside its hint (in the menu object's scope): draws the two
    // cards and takes a card's tap; 1 when a card was chosen this frame. Default: draws
    // nothing, 0.
    std::function<double()> draw_cloud_conflict = [] { return 0.0; };
    // Opens the share sheet with the share text, the picture (when with_image) and the store
    // link. Default: nothing.
    std::function<void(double score, bool with_image)> share = [](double, bool) {};
    // Plans the daily reminders again. Default: nothing.
    std::function<void()> setup_local_push = [] {};
    // oPersistent.cloudLoading: a cloud copy is being searched. Default: false.
    std::function<bool()> cloud_loading = [] { return false; };
    // Starts a rewarded video of a kind (0 golden corn, 1 double, 3 revive, 4 abilities); 1
    // when it starts. Default: no video, 0.
    std::function<double(double kind)> ads_rewarded = [](double) { return 0.0; };
    // The golden corn a rewarded video pays (asked with 0). Default: 0.
    std::function<double(double id)> get_inapp_value = [](double) { return 0.0; };
    // 1 while a rewarded video's attempt runs (shown, not yet closed). Default: 0.
    std::function<double()> ads_playing = [] { return 0.0; };
    // Switches the developer VR mode on (1) or off (0). Default: nothing.
    std::function<void(double on)> set_vr = [](double) {};
    // What the console's social login asks for (oPersistent.socialPermissions). Default: none.
    std::function<std::vector<std::string>()> social_permissions = [] { return std::vector<std::string>{}; };
    // The remaining frames of oPersistent's cloud start alarm, -1 idle. Default: -1.
    std::function<double()> cloud_alarm = [] { return -1.0; };
};
