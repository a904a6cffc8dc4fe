// Rewarded adverts: the kit's set-up, the offer of a video, the callbacks' sequences for each
// reward kind, a grant whose offer is gone, and the wait for a "closed" that never comes.
#include "fixture.hpp"

#include "core/save.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/oHero.hpp"
#include "platform/audio/audio.hpp"
#include "platform/sys/dialogs.hpp"
#include "services/adverts.hpp"

#include <functional>

namespace {

// Plays rewarded videos against a simulated advert kit and checks what the game pays and how it
// recovers. A test prepares an offer, starts a video with ads_rewarded, sends the kit's callback
// words, lets frames run, and then reads currency, overlay, sound, log and save file. The
// persistent object's rewardType carries the kind from start to close, with -1 for idle, and
// rewardedFinished remembers a video watched to its end. The table of kinds pairs each offer with
// its checks, so the same sequences can run over all of them, each in a fresh game.
class Adverts : public ServicesTest {
protected:
    oPersistent* p = nullptr;
    oController* c = nullptr;
    oUIState* ui = nullptr;
    oHero* hero = nullptr;

    void SetUp() override {
        ServicesTest::SetUp();
        audio::set_log([](const std::string&) {});
        audio::Options a;
        a.assets_dir = std::string(BRV_BINARY_DIR) + "/assets";
        a.backend = audio::Backend::simulated;
        audio::init(a);
        audio::set_master_gain(1);
        set_language_english();
        sys::clear_dialogs();
        rt::runtime().register_class<oUIState>();
        p = &persistent(sys::OsType::android);
        c = &controller();
        ui = rt::create<oUIState>(0, 0);
        hero = rt::create<oHero>(0, 0);
        // The checks are written against these amounts: corn goes from 10 to 15, and doubling adds
        // the score of 40 to the money, making 140, and to itself, making 80.
        global.SECURE_LEVEL = 5;
        global.SECURE_DONAT = 10;
        global.SECURE_MONEY = 100;
        global.SECURE_SCORES = 40;
        // Without a loaded video ads_rewarded returns 0 and no attempt starts.
        kits::adverts::command("ready");
    }
    void TearDown() override {
        ServicesTest::TearDown();
        audio::shutdown();
        sys::clear_dialogs();
    }
    // A fresh game for the next case of a loop.
    void fresh() {
        // SetUp assigns p, c, ui and hero anew, so lambdas must reach them through the fixture
        // when they run, not keep the old pointers.
        TearDown();
        SetUp();
    }
    // Sends the whole sequence before one frame runs, so "finished" and "closed" can arrive within
    // the same frame. An empty list just runs the frame.
    void callbacks(const std::vector<std::string>& values) {
        for (const std::string& v : values) kits::adverts::callback(v);
        frame();
    }
    // Counts voices, not mere presence, so a reward that plays its sound twice fails a check for
    // 1.
    static int count_sound(int n) {
        int k = 0;
        for (const auto& v : audio::voices()) k += v.sound == n;
        return k;
    }
    bool has_event(const std::string& category, const std::string& action) const {
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.args.size() >= 2 && e.args[0] == category && e.args[1] == action) return true;
        return false;
    }
    static bool message_shown(const std::string& text) {
        for (const auto& d : sys::pending_dialogs())
            if (d.text == text) return true;
        return false;
    }
    bool saved() const { return std::filesystem::exists(dir_ / "WAKEUP"); }
    // Removing the file first makes saved() report only a save written afterwards.
    void forget_save() { std::filesystem::remove(dir_ / "WAKEUP"); }

    // Each kind's offer as the game leaves it when its video is asked for, and its reward.
    struct Kind {
        const char* name;
        int kind;
        std::function<void(Adverts&)> offer;
        std::function<bool(Adverts&)> granted;  // the whole reward is there
        std::function<bool(Adverts&)> untouched;  // nothing of it is
    };
    // granted and untouched are not opposites: a half-paid reward, such as corn added without its
    // sound, fails both. The offers matter as much as the checks, because revive, double and
    // abilities are paid only while their offer still stands.
    static std::vector<Kind> kinds() {
        return {
            {"corn", REWARD_CORN, [](Adverts&) {},
             [](Adverts& t) {
                 return global.SECURE_DONAT == 15 && t.ui->cheesexf == 1 && count_sound(121) == 1 &&
                        t.has_event("Rewarded", "Corn");
             },
             [](Adverts& t) { return global.SECURE_DONAT == 10 && t.ui->cheesexf == 0 && count_sound(121) == 0; }},
            {"double", REWARD_DOUBLE, [](Adverts& t) { t.ui->x2Button = 1; },
             [](Adverts& t) {
                 return global.SECURE_MONEY == 140 && global.SECURE_SCORES == 80 && t.ui->x2Button == 0 &&
                        t.has_event("Rewarded", "Double");
             },
             [](Adverts& t) { return global.SECURE_MONEY == 100 && global.SECURE_SCORES == 40 && t.ui->x2Button == 1; }},
            {"revive", REWARD_REVIVE,
             [](Adverts& t) {
                 t.c->play = 1;
                 // Revive needs both a run in play and this offer flag. The hero starts at 0 of 10
                 // hp, so a grant shows as a full 10.
                 t.c->rewarded = 1;
                 t.hero->died = 1;
                 t.hero->hp = 0;
                 t.hero->hpmax = 10;
             },
             [](Adverts& t) {
                 return t.c->rewarded == 0 && t.hero->died == 0 && t.hero->hp == 10 && t.c->rewardedProposed == 1 &&
                        count_sound(46) == 1 && t.has_event("Rewarded", "Revive");
             },
             [](Adverts& t) { return t.c->rewarded == 1 && t.hero->died == 1 && t.c->rewardedProposed == 0; }},
            {"abilities", REWARD_ABILITIES,
             [](Adverts& t) {
                 // A grant moves the roulette from 1 to 2, puts the spun 1, 2, 3 into the empty
                 // list and turns the three equal 20s into 9, 20, 31.
                 t.ui->abilitiesRoulette = 1;
                 t.ui->abilitiesRouletteButton = 2;
                 t.ui->abilitiesRouletteFell = {20, 20, 20};
                 t.c->abilitiesListSpin = {1, 2, 3};
                 t.c->abilitiesList = {};
             },
             [](Adverts& t) {
                 return t.ui->abilitiesRoulette == 2 && t.ui->abilitiesRouletteFell == std::array<double, 3>{9, 20, 31} &&
                        t.c->abilitiesList == std::vector<double>{1, 2, 3} && count_sound(46) == 1 &&
                        t.has_event("Rewarded", "Abilities");
             },
             [](Adverts& t) { return t.ui->abilitiesRoulette == 1 && t.c->abilitiesList.empty(); }},
        };
    }
};

TEST_F(Adverts, TheKitIsSetUpForRewardedVideoWithThePlatformsKey) {
    set_setting(settings::ADS_KEY_IOS, "ios-key");
    set_setting(settings::ADS_KEY_ANDROID, "android-key");
    set_setting(settings::ADS_DISABLED_NETWORK, "somenet");
    for (sys::OsType os : {sys::OsType::ios, sys::OsType::android}) {
        const bool ios = os == sys::OsType::ios;
        SCOPED_TRACE(ios ? "ios" : "android");
        // Clears the events of the previous turn, so that the indices below start at this set-up's
        // first call.
        kits::reset();
        sys::set_os_type(os);
        ads_init();
        std::vector<std::string> calls;
        for (const auto& e : kits::events_of(kits::Kit::ads)) calls.push_back(e.call);
        std::vector<std::string> want = {"location_check", "logging", "initialize"};
        // Position 2 lies between logging and initialize: on Android the network has to be
        // disabled before the kit starts.
        if (!ios) want.insert(want.begin() + 2, "disable_network");
        EXPECT_EQ(calls, want);
        auto ev = kits::events_of(kits::Kit::ads);
        EXPECT_EQ(ev[0].args, std::vector<std::string>{"0"});
        EXPECT_EQ(ev[1].args, std::vector<std::string>{"1"});
        if (!ios) {
            EXPECT_EQ(ev[2].args, std::vector<std::string>{"somenet"});
        }
        EXPECT_EQ(ev.back().args, (std::vector<std::string>{"128", "0"}));
        EXPECT_EQ(kits::adverts::app_key(), ios ? "ios-key" : "android-key");
        // Both test keys end in "-key", so one search shows that neither has leaked into the
        // recorded events.
        EXPECT_EQ(kits::events_json().dump().find("-key"), std::string::npos);
    }
}

TEST_F(Adverts, AVideoStartsOnlyWhenOneIsLoaded) {
    kits::adverts::command("none");
    EXPECT_EQ(ads_rewarded(REWARD_CORN), 0);
    EXPECT_TRUE(message_shown("Can't load video"));
    EXPECT_EQ(p->rewardType, -1);
    EXPECT_EQ(ui->loading, 0);
    EXPECT_EQ(audio::master_gain(), 1);
    EXPECT_EQ(ads_playing(), 0);
    kits::adverts::command("ready");
    // A mark left by an earlier video must be cleared at the start, or closing this one early
    // would pay for it.
    p->rewardedFinished = 1;
    EXPECT_EQ(ads_rewarded(REWARD_DOUBLE), 1);
    EXPECT_EQ(p->rewardType, REWARD_DOUBLE);
    EXPECT_EQ(p->rewardedFinished, 0);
    EXPECT_EQ(ui->loading, 1);
    EXPECT_EQ(audio::master_gain(), 0);
    EXPECT_EQ(ads_playing(), 1);
    EXPECT_TRUE(kits::adverts::playing());
    EXPECT_EQ(get_inapp_value(0), 5);
}

TEST_F(Adverts, EachKindPaysOnlyForAVideoWatchedToItsEndAndClosed) {
    using V = std::vector<std::string>;
    // "finished" alone brings the sound back but pays nothing; the "closed" after it pays, saves
    // and ends the attempt. "failed" leaves the overlay up and the sound off until "closed" comes.
    // In the last sequence the first "closed" has already set the kind to -1, so the later pair
    // saves but has nothing to pay.
    struct Seq {
        const char* name;
        V values;
        bool grants;
        bool ends;  // the attempt is over: overlay down, sound back, idle
        bool sound;  // the sound is back
        bool saves;  // a "closed" came after a "finished"
    } seqs[] = {
        {"finished, closed", {"finished", "closed"}, true, true, true, true},
        {"closed", {"closed"}, false, true, true, false},
        {"finished, closed, closed", {"finished", "closed", "closed"}, true, true, true, true},
        {"failed", {"failed"}, false, false, false, false},
        {"failed, closed", {"failed", "closed"}, false, true, true, false},
        {"silence", {}, false, false, false, false},
        {"finished, then silence", {"finished"}, false, false, true, false},
        {"closed, then a stray finished and closed", {"closed", "finished", "closed"}, false, true, true, true},
    };
    for (const Kind& k : kinds()) {
        for (const Seq& q : seqs) {
            SCOPED_TRACE(std::string(k.name) + ": " + q.name);
            fresh();
            k.offer(*this);
            // Drops any save made while preparing the game, so the file can only come from the
            // sequence.
            forget_save();
            ASSERT_EQ(ads_rewarded(k.kind), 1);
            callbacks(q.values);
            frames(3);
            EXPECT_TRUE(q.grants ? k.granted(*this) : k.untouched(*this));
            EXPECT_EQ(ui->loading, q.ends ? 0 : 1);
            EXPECT_EQ(ui->loadingF, 0);
            EXPECT_EQ(audio::master_gain(), q.sound ? 1 : 0);
            EXPECT_EQ(p->rewardType, q.ends ? -1 : k.kind);
            EXPECT_EQ(ads_playing(), q.ends ? 0 : 1);
            EXPECT_EQ(saved(), q.saves);
            // The player is told "CLOSED" only when the attempt ended without a reward.
            EXPECT_EQ(message_shown("CLOSED"), q.ends && !q.grants);
            // The empty sequence is ruled out first, since values[0] would not exist there.
            EXPECT_EQ(log_lines_with("Rewarded load failed"), q.values.empty() || q.values[0] != "failed" ? 0 : 1);
        }
    }
}

// No video was asked for, so rewardType is still -1 when the callbacks arrive and there is no kind
// to pay.
TEST_F(Adverts, CallbacksWhileIdleGrantNothing) {
    for (const Kind& k : kinds()) {
        SCOPED_TRACE(k.name);
        fresh();
        k.offer(*this);
        callbacks({"finished", "closed", "closed"});
        EXPECT_TRUE(k.untouched(*this));
        EXPECT_EQ(p->rewardType, -1);
        EXPECT_EQ(log_lines_with("Incorrect reward type: -1"), 2);
    }
}

TEST_F(Adverts, AGrantWhoseOfferIsGoneIsLoggedAndNotPaid) {
    // These lambdas capture the fixture and read c and ui when called, which is after fresh() has
    // replaced the objects.
    struct Gone {
        int kind;
        std::function<void()> take_away;
    } cases[] = {
        {REWARD_REVIVE, [this] { c->rewarded = 0; }},                     // the run ended meanwhile
        {REWARD_REVIVE, [this] { c->play = 0; }},                         // back on the menu
        {REWARD_ABILITIES, [this] { ui->abilitiesRoulette = 0; }},        // the roulette closed
        {REWARD_ABILITIES, [this] { ui->abilitiesRouletteButton = 0; }},  // the video choice withdrawn
        {REWARD_DOUBLE, [this] { ui->x2Button = 0; }},                   // the score already doubled
    };
    for (const Gone& g : cases) {
        for (const Kind& k : kinds()) {
            if (k.kind != g.kind) continue;
            SCOPED_TRACE(k.name);
            fresh();
            k.offer(*this);
            ASSERT_EQ(ads_rewarded(k.kind), 1);
            // The offer goes while the video is playing; taken away earlier, it would not test the
            // check made at payment.
            g.take_away();
            callbacks({"finished", "closed"});
            EXPECT_EQ(log_lines_with("Reward offer gone: " + number_text(k.kind)), 1);
            EXPECT_EQ(count_sound(46), 0);
            EXPECT_FALSE(has_event("Rewarded", k.kind == REWARD_REVIVE ? "Revive" : k.kind == REWARD_DOUBLE ? "Double" : "Abilities"));
            EXPECT_EQ(c->rewardedProposed, 0);
            EXPECT_EQ(global.SECURE_MONEY, 100);
            EXPECT_EQ(global.SECURE_SCORES, 40);
            EXPECT_NE(ui->abilitiesRoulette, 2);
            // The refused grant still ends the attempt, so the overlay does not stay up.
            EXPECT_EQ(ui->loading, 0);
            EXPECT_EQ(p->rewardType, -1);
        }
    }
}

// Doubling 0 adds nothing to the 100, but the button must still go, or the player could ask for
// the same video again.
TEST_F(Adverts, DoublingAScoreOfNothingStillRemovesTheOffer) {
    global.SECURE_SCORES = 0;
    ui->x2Button = 1;
    ASSERT_EQ(ads_rewarded(REWARD_DOUBLE), 1);
    callbacks({"finished", "closed"});
    EXPECT_EQ(global.SECURE_MONEY, 100);
    EXPECT_EQ(global.SECURE_SCORES, 0);
    EXPECT_EQ(ui->x2Button, 0);
}

TEST_F(Adverts, AVideoNeverClosedEndsTwoMinutesAfterItsShowPaidOnlyIfItFinished) {
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        fresh();
        ASSERT_EQ(ads_rewarded(REWARD_CORN), 1);
        if (finished) callbacks({"finished"});
        // 119 * 60 frames are 119 seconds at sixty a second, just short of the limit. The 62
        // frames after them bring the total to at least 7202, past the 7200 of two minutes.
        frames(119 * 60);
        EXPECT_EQ(ui->loading, 1);
        EXPECT_EQ(p->rewardType, REWARD_CORN);
        frames(62);
        EXPECT_EQ(ui->loading, 0);
        EXPECT_EQ(ui->loadingF, 0);
        EXPECT_EQ(audio::master_gain(), 1);
        EXPECT_EQ(p->rewardType, -1);
        EXPECT_EQ(global.SECURE_DONAT, finished ? 15 : 10);
        // The kit's own late close pays nothing more.
        kits::adverts::close();
        // rewardType is already -1 here, so the late close finds no attempt to pay and the corn
        // stays at 15 or 10.
        frame();
        EXPECT_EQ(global.SECURE_DONAT, finished ? 15 : 10);
    }
}

TEST_F(Adverts, TheRunnersAdsScript) {
    // Looks up the script's parameters and checks the arguments before calling it. check_args
    // returns an empty text when they fit; an unknown script or a bad argument gives "refused"
    // instead of a call.
    auto run = [](const std::string& name, std::vector<rt::Value> a) -> rt::Value {
        const rt::Params* ps = rt::registry().script_params(name);
        if (!ps || !rt::check_args(*ps, a).empty()) return std::string("refused");
        return (*rt::registry().script(name))(a);
    };
    auto call = [&](const std::vector<rt::Value>& a) { return run("ads", a); };
    using S = std::string;
    EXPECT_EQ(rt::value_number(call({rt::Value(S("none"))})), 1);
    EXPECT_FALSE(kits::adverts::ready());
    EXPECT_EQ(rt::value_number(call({rt::Value(S("nonsense"))})), 0);
    // "watch" wants a number above zero: the text "ten" and 0 both return 0.
    EXPECT_EQ(rt::value_number(call({rt::Value(S("watch")), rt::Value(S("ten"))})), 0);
    EXPECT_EQ(rt::value_number(call({rt::Value(S("watch")), rt::Value(0.0)})), 0);
    EXPECT_EQ(rt::value_number(call({rt::Value(S("watch")), rt::Value(2.0)})), 1);
    ASSERT_EQ(ads_rewarded(REWARD_CORN), 1);
    // No callback is sent by the test: after "watch" the kit finishes and closes the video itself,
    // and the corn goes from 10 to 15.
    frames(4);
    EXPECT_EQ(global.SECURE_DONAT, 15);
    EXPECT_EQ(rt::value_number(call({rt::Value(S("callback")), rt::Value(S("finished"))})), 1);
    frame();
    // A "finished" is recorded even while idle, which is why starting a video has to clear it.
    EXPECT_EQ(p->rewardedFinished, 1);
    EXPECT_EQ(rt::value_number(run("get_inapp_value", {})), 5);
    EXPECT_EQ(rt::value_number(run("ads_rewarded", {rt::Value(0.0)})), 1);
    EXPECT_EQ(p->rewardType, 0);
    // Kind 7 fails the argument check, so no video is requested for it.
    EXPECT_EQ(run("ads_rewarded", {rt::Value(7.0)}), rt::Value(std::string("refused")));
}

}  // namespace
