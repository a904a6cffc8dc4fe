// Every call from an earlier subsystem into a later one is filled once the whole game has
// registered, unless it is on the waiting list below with what it waits for. The same goes
// for the named stand-ins: a file or function that does the least until its owner is built.
// And no folder includes a later folder's header: those calls are the hooks.
#include "core/hooks.hpp"
#include "core/save_hooks.hpp"
#include "game.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Hooks still waiting for their owner: hook -> what it waits for. Empty while every owner is built.
const std::map<std::string, std::string> WAITING_HOOKS = {};

// Stand-ins still waiting for their owner: the file (under src/), or file:function -> what it
// waits for.
const std::map<std::string, std::string> WAITING_STAND_INS = {};

// One hook: its name and the type of what it holds now.
struct Hook {
    std::string name;
    std::function<const std::type_info&(const Hooks&, const SaveHooks&)> held;
};

#define HOOK(group, member)                                                                                       \
    Hook {                                                                                                        \
        #group "." #member, [](const Hooks& h, const SaveHooks&) -> const std::type_info& { return h.group.member.target_type(); } \
    }
#define SAVE_HOOK(member)                                                                                         \
    Hook {                                                                                                        \
        "save." #member, [](const Hooks&, const SaveHooks& s) -> const std::type_info& { return s.member.target_type(); } \
    }

const std::vector<Hook>& all_hooks() {
    static const std::vector<Hook> hooks = {
        HOOK(gameplay, controller_level),

        HOOK(render, floor_targets),
        HOOK(render, obstacle_shader),
        HOOK(render, tunnel_world),
        HOOK(render, palm_model),
        HOOK(render, day_time),
        HOOK(render, draw_self),
        HOOK(render, rebuild_brainform_ring),
        HOOK(render, camera_start),
        HOOK(render, camera_setup),
        HOOK(render, scene_lights),
        HOOK(render, threat_pass),
        HOOK(render, frame_compositing),
        HOOK(render, warp_day_clock),
        HOOK(render, resize_surfaces),
        HOOK(render, rebuild_floor),

        HOOK(ui, show_level_title),
        HOOK(ui, update_menu_avaliable),
        HOOK(ui, build_skins_list),
        HOOK(ui, redraw_hp),
        HOOK(ui, redraw_boss_hp),
        HOOK(ui, redraw_corn),
        HOOK(ui, draw_brainform_loading),
        HOOK(ui, labscreen_mainmenu),
        HOOK(ui, labscreen_locked),
        HOOK(ui, labscreen_upgrades),
        HOOK(ui, button_pressed_3d),
        HOOK(ui, draw_adrenaline_ui),

        HOOK(story, init_dialogs),
        HOOK(story, init_characters),
        HOOK(story, init_dialogs_english),
        HOOK(story, init_dialogs_russian),
        HOOK(story, init_dialogs_german),
        HOOK(story, init_dialogs_french),
        HOOK(story, init_dialogs_japanese),
        HOOK(story, init_dialogs_portuguese),
        HOOK(story, free_dialogs),
        HOOK(story, check_dialog),
        HOOK(story, start_dialog),
        HOOK(story, dialog_resize),
        HOOK(story, show_tutorial),
        HOOK(story, draw_tutorial),
        HOOK(story, draw_dialog_skip),
        HOOK(story, skip_dialogs),
        HOOK(story, dialog_view),
        HOOK(story, set_dialog_colours),
        HOOK(story, blacksin),

        HOOK(services, ads_init),
        HOOK(services, get_secure_time),
        HOOK(services, game_service_login),
        HOOK(services, game_service_signed_in),
        HOOK(services, request_server_time),
        HOOK(services, server_time_tick),
        HOOK(services, player_name_step),
        HOOK(services, push_and_share_step),
        HOOK(services, controller_http),
        HOOK(services, post_score),
        HOOK(services, game_service_show_leaderboards),
        HOOK(services, cloud_conflict),
        HOOK(services, cloud_timer),
        HOOK(services, draw_cloud_caption),
        HOOK(services, draw_cloud_conflict),
        HOOK(services, share),
        HOOK(services, setup_local_push),
        HOOK(services, cloud_loading),
        HOOK(services, ads_rewarded),
        HOOK(services, get_inapp_value),
        HOOK(services, ads_playing),
        HOOK(services, set_vr),
        HOOK(services, social_permissions),
        HOOK(services, cloud_alarm),

        SAVE_HOOK(cloud_ready),
        SAVE_HOOK(cloudsave_send),
        SAVE_HOOK(camcorder_effect),
        SAVE_HOOK(timing_trace),
    };
    return hooks;
}

#undef HOOK
#undef SAVE_HOOK

size_t hooks_in(const std::string& group) {
    size_t n = 0;
    for (const Hook& h : all_hooks()) n += h.name.rfind(group + ".", 0) == 0;
    return n;
}

// The names of the hooks that still hold their do-nothing default.
std::vector<std::string> unfilled() {
    const Hooks defaults;
    const SaveHooks save_defaults;
    std::vector<std::string> out;
    for (const Hook& h : all_hooks()) {
        if (h.held(hooks(), save_hooks()) == h.held(defaults, save_defaults)) out.push_back(h.name);
    }
    return out;
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The stand-ins in the sources: files named as such, and functions whose name says so.
std::vector<std::string> stand_ins_in_sources() {
    const std::filesystem::path src = std::filesystem::path(BRV_SOURCE_DIR) / "src";
    const std::regex file_name(R"((^|_)(pending|stand_?in)s?(_|\.|$))");
    const std::regex function(R"(\b(\w*_stand_?ins?|stand_?ins?_\w+)\s*\()");
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(entry.path(), src).generic_string();
        const std::string name = entry.path().filename().string();
        if (std::regex_search(name, file_name)) {
            out.push_back(rel);
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, function) && !contains(out, rel + ":" + m[1].str())) {
                out.push_back(rel + ":" + m[1].str());
            }
        }
    }
    return out;
}

// The game's folders in link order: each may include the ones before it.
const std::vector<std::string> LAYERS = {"core", "gameplay", "render", "ui", "story", "services"};

// "file: folder/header" for every include of a later folder's header (or, in platform/, of any
// game folder's).
std::vector<std::string> includes_ahead() {
    const std::filesystem::path src = std::filesystem::path(BRV_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s*"([a-z_]+)/)");
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string rel = std::filesystem::relative(entry.path(), src).generic_string();
        const std::string folder = rel.substr(0, rel.find('/'));
        const auto own = std::find(LAYERS.begin(), LAYERS.end(), folder);
        if (own == LAYERS.end() && folder != "platform") continue;  // game.cpp, main.cpp: the top
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const auto target = std::find(LAYERS.begin(), LAYERS.end(), m[1].str());
            if (target == LAYERS.end()) continue;
            if (own == LAYERS.end() || target > own) out.push_back(rel + ": " + line);
        }
    }
    return out;
}

class HooksFilled : public ::testing::Test {
protected:
    void TearDown() override { game::setup(); }
};

}  // namespace

TEST_F(HooksFilled, TheTableNamesEveryHookOfEveryGroup) {
    // Every hook is a std::function of one size: a group larger than its rows here holds a hook
    // this test does not look at.
    const size_t one = sizeof(std::function<void()>);
    EXPECT_EQ(sizeof(GameplayHooks), hooks_in("gameplay") * one);
    EXPECT_EQ(sizeof(RenderHooks), hooks_in("render") * one);
    EXPECT_EQ(sizeof(UiHooks), hooks_in("ui") * one);
    EXPECT_EQ(sizeof(StoryHooks), hooks_in("story") * one);
    EXPECT_EQ(sizeof(ServicesHooks), hooks_in("services") * one);
    EXPECT_EQ(sizeof(SaveHooks), hooks_in("save") * one);
}

TEST_F(HooksFilled, BeforeAnyRegistrationEveryHookReadsAsUnfilled) {
    game::setup();
    reset_hooks();
    save_hooks() = SaveHooks{};
    EXPECT_EQ(unfilled().size(), all_hooks().size());
}

TEST_F(HooksFilled, TheWholeGameFillsEveryHookThatIsNotWaiting) {
    game::setup();
    const std::vector<std::string> open = unfilled();
    for (const std::string& name : open) {
        EXPECT_TRUE(WAITING_HOOKS.count(name)) << name << " keeps its default and is not listed as waiting";
    }
    for (const auto& [name, subject] : WAITING_HOOKS) {
        bool known = false;
        for (const Hook& h : all_hooks()) known = known || h.name == name;
        EXPECT_TRUE(known) << name << " is listed as waiting but is no hook";
        EXPECT_TRUE(contains(open, name)) << name << " is filled now: take it off the list (it waited for " << subject
                                          << ")";
    }
}

TEST_F(HooksFilled, NoStandInOutlivesItsOwner) {
    const std::vector<std::string> found = stand_ins_in_sources();
    for (const std::string& s : found) {
        EXPECT_TRUE(WAITING_STAND_INS.count(s)) << s << " is a stand-in not listed as waiting";
    }
    for (const auto& [name, subject] : WAITING_STAND_INS) {
        EXPECT_TRUE(contains(found, name)) << name << " is gone: take it off the list (it waited for " << subject
                                           << ")";
    }
}

TEST_F(HooksFilled, NoFolderIncludesALaterOne) {
    for (const std::string& ahead : includes_ahead()) ADD_FAILURE() << ahead;
}
