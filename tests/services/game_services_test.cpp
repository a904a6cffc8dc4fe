// The game services: the score post per platform, the sign-in calls, the player's details
// from the services' social event (a name from outside, taken only when it is a clean text)
// and the name refresh at the first signed-in step.
#include "fixture.hpp"

#include "core/save.hpp"
#include "core/save_container.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/json.hpp"
#include "platform/runtime/async.hpp"
#include "services/game_services.hpp"
#include "services/service_maps.hpp"

namespace gs = kits::game_services;

namespace {

class GameServices : public ServicesTest {
protected:
    static std::vector<kits::KitEvent> calls(const std::string& call) {
        std::vector<kits::KitEvent> out;
        for (const auto& e : kits::events_of(kits::Kit::game_services))
            if (e.call == call) out.push_back(e);
        return out;
    }
    // Queues the map as a social event and runs the frame that delivers it, so its effects can be
    // checked on return.
    void social(const nlohmann::json& map) {
        rt::AsyncEvent ev;
        ev.type = rt::AsyncType::social;
        ev.data = map;
        rt::post_async(ev);
        frame();
    }
    // The player name that the save file holds; nullopt when there is no save.
    static std::optional<std::string> saved_name() {
        // The three failure results differ on purpose: nullopt for no file, "(none)" for a save
        // without the name and "(bad)" for a name that is not base64. A failed comparison then
        // tells which one it was.
        if (!io::file_exists(SAVE_FILE)) return std::nullopt;
        auto record = io::json_parse(decode(SAVE_FILE));
        if (!record || !record->contains("playerName")) return std::string("(none)");
        auto bytes = io::base64_decode((*record)["playerName"].get<std::string>());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(bad)");
    }
};

// A score of 0 is posted like any other. Android posts nothing even while the services are
// available, so both the platform and the availability count.
TEST_F(GameServices, TheScoreIsPostedOnIosWhileTheServicesAreAvailable) {
    struct Case {
        const char* name;
        sys::OsType os;
        bool available;
        double score;
        bool posted;
    } cases[] = {
        {"iOS", sys::OsType::ios, true, 1250, true},
        {"iOS, a score of 0", sys::OsType::ios, true, 0, true},
        {"iOS, services not available", sys::OsType::ios, false, 1250, false},
        {"Android", sys::OsType::android, true, 1250, false},
        {"desktop", sys::OsType::desktop, true, 1250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kits::clear_events();
        sys::set_os_type(c.os);
        gs::set_available(c.available);
        hooks().services.post_score(c.score);  // as the Scores page's continue calls it
        const auto posts = calls("post_score");
        // Fatal on a wrong count, because posts[0] is read next.
        ASSERT_EQ(posts.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            // The list is the call's only text argument; the score travels separately, as the
            // event's value.
            EXPECT_EQ(posts[0].args, std::vector<std::string>{"brv_top_greeks"});
            EXPECT_EQ(posts[0].value, c.score);
        }
    }
}

TEST_F(GameServices, TheSignInIsAskedOnThePhonesOnlyAndItsScoreResultIsIgnored) {
    for (sys::OsType os : {sys::OsType::desktop, sys::OsType::ios, sys::OsType::android}) {
        SCOPED_TRACE(sys::os_type_name(os));
        kits::clear_events();
        sys::set_os_type(os);
        hooks().services.game_service_login();
        EXPECT_EQ(calls("sign_in").size(), os == sys::OsType::desktop ? 0u : 1u);
    }
    // The event object must exist before the post, since it receives the social event that answers
    // it. Two frames leave room for the answer to come due and be handled.
    persistent(sys::OsType::ios);
    hooks().services.post_score(10);
    frames(2);
    EXPECT_EQ(log_lines_with("UNKNOWN SOCIAL EVENT"), 0);
}

// Naming a player and naming them well are separate matters. With id 1002 and a text playerid
// other than "-1" the event counts, so it is logged and, on Android, saved. If the name is
// missing, not a text or not clean, the old name stays, and it is "Old" that gets logged and
// saved.
TEST_F(GameServices, ThePlayersDetailsSetACleanNameAndSaveItOnAndroid) {
    const std::string long_name(5000, 'x'), omega = "\u03A9";
    std::string omegas;
    for (int i = 0; i < 5000; ++i) omegas += omega;  // 10 kB of two-byte characters
    std::string omegas64;
    // One two-byte omega per unit of PLAYER_NAME_MAX: the limit counts characters, not bytes. The
    // table keeps this string's c_str(), so it must not change or go away while cases is in use.
    for (int i = 0; i < PLAYER_NAME_MAX; ++i) omegas64 += omega;
    struct Case {
        const char* name;
        nlohmann::json map;
        const char* player;  // the name afterwards; nullptr: the old one
        bool taken;          // a player was named: logged and (Android) saved
    } cases[] = {
        {"good", {{"id", 1002}, {"playerid", "P7"}, {"name", "Zeus"}}, "Zeus", true},
        {"id -1", {{"id", 1002}, {"playerid", "-1"}, {"name", "Zeus"}}, nullptr, false},
        {"no player id", {{"id", 1002}, {"name", "Zeus"}}, nullptr, false},
        {"numeric player id", {{"id", 1002}, {"playerid", 7}, {"name", "Zeus"}}, nullptr, false},
        {"no name", {{"id", 1002}, {"playerid", "P7"}}, nullptr, true},
        {"numeric name", {{"id", 1002}, {"playerid", "P7"}, {"name", 5}}, nullptr, true},
        {"10 kB name", {{"id", 1002}, {"playerid", "P7"}, {"name", omegas}}, omegas64.c_str(), true},
        {"bad UTF-8", {{"id", 1002}, {"playerid", "P7"}, {"name", "Ze\xFF\xFEus"}}, nullptr, true},
        {"a line break", {{"id", 1002}, {"playerid", "P7"}, {"name", "Ze\nus"}}, nullptr, true},
        {"another id", {{"id", 1003}, {"playerid", "P7"}, {"name", "Zeus"}}, nullptr, false},
    };
    for (sys::OsType os : {sys::OsType::android, sys::OsType::ios}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sys::os_type_name(os)) + ": " + c.name);
            rt::runtime().reset();
            define_game_kinds(rt::runtime());
            rt::runtime().register_class<oPersistent>();
            // Without this, a save written by an earlier row would be taken for one made by this
            // pass.
            io::delete_file(SAVE_FILE);
            global.devLogList.clear();
            persistent(os);
            // Set just before the event, so that a name taken in the previous pass cannot pass for
            // this one's result.
            global.playerName = "Old";
            social(c.map);
            const std::string expected = c.player ? c.player : "Old";
            EXPECT_EQ(global.playerName, expected);
            EXPECT_EQ(log_lines_with("Player info: " + expected + " [P7]"), c.taken ? 1 : 0);
            // On iOS the same event changes and logs the name but writes no save file.
            const bool saved = c.taken && os == sys::OsType::android;
            EXPECT_EQ(saved_name(), saved ? std::optional<std::string>(expected) : std::nullopt);
        }
    }
}

// An unclean name is refused whole, not stripped of its bad parts, while an empty one is accepted
// as it is. The cut falls after 64 characters: 63 letters plus two three-byte characters keep the
// first of these, 66 bytes in all. The row with a zero byte passes its length, 5, because a plain
// literal would end at the zero.
TEST_F(GameServices, CleanNamesAreWholeCharactersWithoutControls) {
    struct Case {
        std::string in;
        std::optional<std::string> out;
    } cases[] = {
        {"Zeus", "Zeus"},
        {"", ""},
        {"Зевс 日本", "Зевс 日本"},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::string(64, 'a')},
        {std::string(63, 'a') + "\u65E5\u672C", std::string(63, 'a') + "\u65E5"},  // cut between characters
        {"tab\there", std::nullopt},
        {"del\x7F", std::nullopt},
        {"c1\u0085", std::nullopt},
        {std::string("nul\0x", 5), std::nullopt},
        {"\xC0\xAF", std::nullopt},      // an overlong "/"
        {"\xED\xA0\x80", std::nullopt},  // a surrogate
        {"cut\xE6\x97", std::nullopt},   // a sequence cut short
    };
    for (const Case& c : cases) EXPECT_EQ(clean_player_name(c.in), c.out) << c.in;
}

// Two conditions guard the refresh: the player must be signed in and nameUpdated still 0. Signed
// out, the step leaves the flag alone, so the refresh is put off and not lost.
TEST_F(GameServices, TheNameIsRefreshedOnceAtTheFirstSignedInStep) {
    sys::set_os_type(sys::OsType::android);
    oController& c = controller();
    EXPECT_EQ(c.nameUpdated, 0);
    global.playerName = "Old";
    gs::set_player("Ares", "A1");
    hooks().services.player_name_step();
    EXPECT_EQ(global.playerName, "Old") << "signed out: nothing yet";
    EXPECT_EQ(c.nameUpdated, 0);
    gs::set_signed_in(true);
    hooks().services.player_name_step();
    EXPECT_EQ(global.playerName, "Ares");
    EXPECT_EQ(c.nameUpdated, 1);
    // A new name in the services makes a wrongly repeated refresh visible; with "Ares" still there
    // it would go unnoticed.
    gs::set_player("Hera", "A1");
    hooks().services.player_name_step();
    EXPECT_EQ(global.playerName, "Ares") << "once a run";

    for (std::optional<std::string> given : {std::optional<std::string>(), std::optional<std::string>("bad\x01")}) {
        // Lowered by hand to allow another refresh; the player is still signed in from above.
        c.nameUpdated = 0;
        global.playerName = "Old";
        gs::set_player(given, "A1");
        hooks().services.player_name_step();
        EXPECT_EQ(global.playerName, "Old") << "no clean name: the old one stays";
        // The flag is raised even when no name could be taken, so a missing or unclean name is not
        // tried again on later steps.
        EXPECT_EQ(c.nameUpdated, 1) << "refreshed all the same";
    }
}

}  // namespace
