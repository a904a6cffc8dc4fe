// The desktop game-services stand-in: a sign-in answered from the next frame as scripted
// (with the player's details on Android), the polled status, the player's name, and the
// score posts answered with their result.
#include "platform/kits/analytics.hpp"
#include "platform/kits/game_services.hpp"
#include "platform/sys/async_catcher.hpp"
#include "platform/sys/os.hpp"

#include <gtest/gtest.h>

namespace gs = kits::game_services;

namespace {

// The sign-in script, the player and the system type are process-wide. TearDown puts the system
// back to desktop because a leftover Android setting would make later sign-ins post the player's
// details.
class GameServices : public ::testing::Test {
protected:
    void SetUp() override {
        gs::reset();
        kits::reset();
        testing_async::install_catcher();
    }
    void TearDown() override {
        rt::runtime().reset();
        gs::reset();
        sys::set_os_type(sys::OsType::desktop);
    }
    // Returns a reference to the growing list of delivered events. Tests that look at it after
    // another frame keep a copy, as "const auto seen = frame()" does.
    const std::vector<rt::AsyncEvent>& frame() {
        gs::frame();
        return testing_async::deliver();
    }
};

TEST_F(GameServices, StartsAvailableSignedOutAndNeverAnswersASignIn) {
    EXPECT_TRUE(gs::available());
    EXPECT_FALSE(gs::signed_in());
    EXPECT_FALSE(gs::player_name());
    // With no script set, the request is accepted but never resolved: no event comes and the
    // player stays signed out.
    gs::sign_in();
    for (int f = 0; f < 5; ++f) EXPECT_TRUE(frame().empty());
    EXPECT_FALSE(gs::signed_in());
}

TEST_F(GameServices, ASignInEndsAtTheNextFrameAsScripted) {
    struct Case {
        const char* name;
        sys::OsType os;
        gs::SignIn mode;
        bool signed_in;
        bool details;  // the player's details arrive as a social event
    } cases[] = {
        {"Android ok", sys::OsType::android, gs::SignIn::ok, true, true},
        {"iOS ok", sys::OsType::ios, gs::SignIn::ok, true, false},
        {"Android fail", sys::OsType::android, gs::SignIn::fail, false, false},
        {"Android none", sys::OsType::android, gs::SignIn::none, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Called again by hand, as the test framework runs it once per test and not per case. The
        // counts below assume that no events or player remain from the previous case.
        SetUp();
        sys::set_os_type(c.os);
        gs::set_player("Zeus", "G7");
        gs::set_sign_in(c.mode);
        gs::sign_in();
        EXPECT_FALSE(gs::signed_in()) << "not before the next frame";
        const auto seen = frame();
        EXPECT_EQ(gs::signed_in(), c.signed_in);
        // A successful sign-in on iOS posts no event, so there the change is visible only by
        // polling signed_in(). A failed one on Android posts nothing either.
        ASSERT_EQ(seen.size(), c.details ? 1u : 0u);
        if (c.details) {
            EXPECT_EQ(seen[0].type, rt::AsyncType::social);
            EXPECT_EQ(seen[0].data, (nlohmann::json{{"id", 1002}, {"playerid", "G7"}, {"name", "Zeus"}}));
        }
        // The name was set before the sign-in, yet it is given out only once the player is signed
        // in.
        EXPECT_EQ(gs::player_name(), c.signed_in ? std::optional<std::string>("Zeus") : std::nullopt);
        // The list accumulates, so an unchanged size means that this frame added nothing.
        EXPECT_EQ(frame().size(), seen.size()) << "answered once";
    }
}

TEST_F(GameServices, APlayerWithoutANameSignsInWithDetailsThatHoldNone) {
    sys::set_os_type(sys::OsType::android);
    gs::set_player(std::nullopt, "G8");
    gs::set_sign_in(gs::SignIn::ok);
    gs::sign_in();
    const auto seen = frame();
    ASSERT_EQ(seen.size(), 1u);
    // The whole object is compared: a "name" key holding null or an empty text would fail, so the
    // key has to be absent.
    EXPECT_EQ(seen[0].data, (nlohmann::json{{"id", 1002}, {"playerid", "G8"}}));
    EXPECT_TRUE(gs::signed_in());
    EXPECT_FALSE(gs::player_name());
}

TEST_F(GameServices, TheStatusIsReadAnewEachTimeAndEveryCallIsRecorded) {
    // Sets the status directly, with no sign-in and no frame between, and the next read must
    // already show it.
    gs::set_signed_in(true);
    EXPECT_TRUE(gs::signed_in());
    gs::set_signed_in(false);
    EXPECT_FALSE(gs::signed_in());
    gs::post_score("board", 0);
    gs::show_leaderboards();
    const auto seen = frame();
    // The single event belongs to the score; showing the leaderboards posts none.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].data["type"], gs::SCORE_POST_RESULT_TYPE);
    EXPECT_EQ(seen[0].data["score"], 0);
    const auto calls = kits::events_of(kits::Kit::game_services);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].call, "post_score");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"board"});
    // The score is kept apart from the text arguments, and the flag tells a real score of 0 from a
    // call that carries no number.
    EXPECT_TRUE(calls[0].has_value);
    EXPECT_EQ(calls[0].value, 0);
    EXPECT_EQ(calls[1].call, "show_leaderboards");
    EXPECT_EQ(kits::events_json()[0]["kit"], "game_services");
}

}  // namespace
