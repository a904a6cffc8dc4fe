// The chooser and the adoption of the cloud copy: its tap rule, the caption's bar, and what
// each card leaves of the progress, the run and the menus.
#include "cloud_fixture.hpp"

#include "core/text/language.hpp"
#include "gameplay/actors/oHero.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gfx/gfx.hpp"
#include "platform/input/input.hpp"
#include "services/cloud_chooser.hpp"
#include "support/fresh_game.hpp"
#include "ui/oUI.hpp"

namespace {

// The cloud card's and the local card's keep buttons on 1080 x 1920 at the full veil:
// s = 1.62, cards at x = 540 -+ 252.72, y = 1024.8, buttons from y + 395.28 to y + 513.54.
constexpr double CLOUD_X = 287.28, LOCAL_X = 792.72, BUTTON_TOP = 1420.08, BUTTON_BOTTOM = 1538.34;

class Chooser : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        gfx::InitOptions g;
        g.backend = gfx::Backend::null;
        // Installed before init, so that messages logged during start-up are dropped too.
        gfx::set_log_sink([](const std::string&) {});
        gfx::init(g);
        start_simulated_audio();
        input::reset();
        global.w = 1080;
        global.h = 1920;
        global.TA = global.T = 1;
        global.FT = global.FTA = 1.0 / 60;
        global.languages = 7;
        // Language 0 is the starting point that the menu test compares with the text loaded for
        // language 4.
        set_language(0, false);
        rt::runtime().register_class<oUI>();
        p = &persistent(sys::OsType::ios);
        c = &controller();
        u = static_cast<oUI*>(rt::runtime().create(0, 0, static_cast<int>(KindId::oUI)));
        hero = rt::create<oHero>(0, 0);
        c->level = 14;
        // The record is a day newer than the local save (46001.5 against 46000.5), which is what
        // opens the conflict. A failed ASSERT in SetUp makes gtest skip the test body, so no test
        // runs on a closed chooser.
        handle_cloudsync(*p, record_text());
        ASSERT_EQ(p->cloudConflict, 1);
        c->tutorialShow = 1;
        u->tutorialBlack = 1;
    }
    void TearDown() override {
        // Undone in reverse: the objects go while graphics and audio are still up, and the base
        // class, set up first, comes last.
        rt::runtime().reset();
        gfx::shutdown();
        audio::shutdown();
        input::reset();
        CloudTest::TearDown();
    }
    // Runs one draw of the chooser with the pointer at x, y and returns its result: 1 when a card
    // was taken, else 0. The tap flag is raised on each call, so a 0 here comes from the chooser's
    // state or the position, not from a spent tap.
    double tap(double x, double y) {
        u->ptr.x = x;
        u->ptr.y = y;
        c->mediumtap = 1;
        return draw_cloud_conflict();
    }
    static int confirm_clicks() {
        int n = 0;
        for (const auto& v : audio::voices()) n += v.sound == 101;
        return n;
    }

    // Set in SetUp and never deleted here; they must not be used once TearDown has reset the
    // runtime.
    oPersistent* p = nullptr;
    oController* c = nullptr;
    oUI* u = nullptr;
    oHero* hero = nullptr;
};

TEST_F(Chooser, ATapCountsOnlyOnAButtonOnceTheVeilIsUp) {
    struct Case {
        const char* name;
        double veil, x, y, medium;
        double conflict;
        double chosen;  // cloudOrLocal afterwards
    } cases[] = {
        {"veil still coming in", 0.99, CLOUD_X, 1480, 1, 1, -1},
        {"no medium tap", 1, CLOUD_X, 1480, 0, 1, -1},
        {"no conflict open", 1, CLOUD_X, 1480, 1, 0, -1},
        {"above the button", 1, CLOUD_X, BUTTON_TOP - 1, 1, 1, -1},
        {"below the button", 1, CLOUD_X, BUTTON_BOTTOM + 1, 1, 1, -1},
        {"between the cards", 1, 540, 1480, 1, 1, -1},
        {"cloud button's top edge", 1, CLOUD_X - 207, BUTTON_TOP + 0.5, 1, 1, 0},
        {"local button's bottom edge", 1, LOCAL_X + 207, BUTTON_BOTTOM - 0.5, 1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        u->cloudOrLocal = -1;
        u->tutorialBlack = k.veil;
        p->cloudConflict = k.conflict;
        u->ptr.x = k.x;
        u->ptr.y = k.y;
        c->mediumtap = k.medium;
        io::write_file(CLOUD_FILE, copy_bytes(copy_object(14)));  // an adoption changes nothing visible
        // The expectation tests for >= 0 because the cloud card's own number is 0; -1 means no
        // choice.
        EXPECT_EQ(draw_cloud_conflict(), k.chosen >= 0 ? 1 : 0);
        EXPECT_EQ(u->cloudOrLocal, k.chosen);
        if (k.chosen >= 0) EXPECT_EQ(p->cloudConflict, 0);
    }
}

TEST_F(Chooser, TheLocalCardKeepsTheProgressAndTheCloudCardAdoptsTheCopy) {
    EXPECT_EQ(tap(LOCAL_X, 1480), 1);
    EXPECT_EQ(u->cloudOrLocal, 1);
    EXPECT_EQ(p->cloudConflict, 0);
    EXPECT_EQ(global.SECURE_LEVEL, 14);
    EXPECT_EQ(global.SECURE_MONEY, 900);
    EXPECT_EQ(confirm_clicks(), 1);
    // Chosen: a second tap in the same place or on the other card does nothing.
    EXPECT_EQ(tap(CLOUD_X, 1480), 0);
    EXPECT_EQ(global.SECURE_LEVEL, 14);

    // Reopens the chooser by hand. CLOUD_FILE is not written again, so the copy staged in SetUp
    // has to outlast the local choice for this tap to load level 25.
    p->cloudConflict = 1;
    u->cloudOrLocal = -1;
    EXPECT_EQ(tap(CLOUD_X, 1480), 1);
    EXPECT_EQ(u->cloudOrLocal, 0);
    EXPECT_EQ(global.SECURE_LEVEL, 25);
    EXPECT_EQ(global.SECURE_MONEY, 4321);
    EXPECT_EQ(global.SECURE_DONAT, 77);
    EXPECT_EQ(log_lines_with("Cloud load successful!"), 1);
}

TEST_F(Chooser, TheCaptionsBarSpansItsShareOfTheWidth) {
    struct Case {
        double left, width;
    } cases[] = {{5, 1012.5}, {4, 810}, {1, 202.5}, {0, 0}};
    for (const Case& k : cases) {
        p->cloudTimer = k.left;
        // On a width of 1080 the base is 810, so the expected widths ask for a fill of cloudTimer
        // / 4: 1 gives 0.25 and 202.5, while 5 gives 1.25 and 1012.5. The fill is therefore not
        // capped at 1.
        EXPECT_NEAR(0.75 * u->ww * cloud_caption_fill(*p), k.width, 1e-9) << k.left;
    }
}

TEST_F(Chooser, AdoptionInTheMenuMovesToTheLoadedLevelAndLanguage) {
    nlohmann::json copy = copy_object(25);
    copy["lang"] = 4;
    io::write_file(CLOUD_FILE, copy_bytes(copy));
    // Taken before the adoption, which replaces the text table along with the language.
    const std::string english = global.TEXT[41];
    c->play = 0;
    global.world = 2;  // the copy's level 25 is in world 2: no new music
    const double music = c->music;
    cloudsave_leave_cloud();
    EXPECT_EQ(p->cloudConflict, 0);
    EXPECT_EQ(p->cloudTimer, 0);
    EXPECT_EQ(global.SECURE_LEVEL, 25);
    EXPECT_EQ(c->level, 25);
    EXPECT_EQ(c->moveIntro, 1);
    // One below the loaded level: 25 - 1.
    EXPECT_EQ(c->dialogsFinished, 24);
    EXPECT_EQ(c->play, 0);
    EXPECT_EQ(c->music, music);
    EXPECT_EQ(global.LANGUAGE, 4);
    EXPECT_NE(global.TEXT[41], english);
    EXPECT_EQ(log_lines_with("Cloud load successful!"), 1);
}

TEST_F(Chooser, AdoptionDuringARunEndsItAndClosesWhatItLeftUp) {
    c->play = 1;
    c->rewarded = 1;
    c->pause = 1;
    u->abilitiesRoulette = 1;
    c->intro = c->introWhite = 0;
    hero->died = 1;
    hero->hp = 0;
    hero->hpmax = 5;
    // Unlike in the menu test, this differs from the copy's world 2, so the adoption has to change
    // the music as well.
    global.world = 1;
    cloudsave_leave_cloud();
    EXPECT_EQ(global.world, 2);
    EXPECT_EQ(c->play, 0);
    EXPECT_EQ(c->rewarded, 0);
    EXPECT_EQ(c->pause, 0);
    EXPECT_EQ(u->abilitiesRoulette, 0);
    EXPECT_EQ(c->intro, 1);
    EXPECT_EQ(c->introWhite, 1);
    EXPECT_EQ(hero->died, 0);
    // Compared with the maximum as it stands afterwards, not with the 5 set above, so the check
    // also holds if the load changes hpmax.
    EXPECT_EQ(hero->hp, hero->hpmax);
    // Stops here on a negative handle, before it is used to ask for a gain.
    ASSERT_GE(c->music, 0);
    EXPECT_EQ(audio::gain(static_cast<int>(c->music)), 0);  // fading in from silence
}

// SetUp left tutorialShow at 1, so the 0 expected below is a real change made by the adoption.
TEST_F(Chooser, AdoptionDuringTheIntroLevelEndsItWithTheLoadedProgress) {
    global.introLevel = 1;
    c->play = 1;
    EXPECT_EQ(tap(CLOUD_X, 1480), 1);
    EXPECT_EQ(global.introLevel, 0);
    EXPECT_EQ(c->tutorialShow, 0);
    EXPECT_EQ(global.SECURE_LEVEL, 25);
    EXPECT_EQ(global.SECURE_MONEY, 4321);
}

// The file is replaced after SetUp staged a good one, so the adoption itself has to notice the
// fault. One file has a flipped bit; the other two are well-formed containers whose content is no
// usable save.
TEST_F(Chooser, AFailedAdoptionKeepsTheProgressReportsAndUploadsNothingMore) {
    struct Case {
        const char* name;
        io::Bytes file;
    } cases[] = {
        {"damaged", [] { auto b = copy_bytes(copy_object()); b[30] ^= 4; return b; }()},
        {"no progress in it", container_pack("{}")},
        {"no object", container_pack("[1,2]")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        global.devLogList.clear();
        kits::cloud::clear();
        // Cleared on each pass, or the flag left by the previous file would satisfy the check
        // below.
        p->cloudAdoptFailed = 0;
        p->cloudConflict = 1;
        u->cloudOrLocal = -1;
        io::write_file(CLOUD_FILE, k.file);
        EXPECT_EQ(tap(CLOUD_X, 1480), 1);  // the chooser still closes
        EXPECT_EQ(p->cloudConflict, 0);
        EXPECT_EQ(p->cloudAdoptFailed, 1);
        EXPECT_EQ(global.SECURE_LEVEL, 14);
        EXPECT_EQ(global.SECURE_MONEY, 900);
        EXPECT_EQ(log_lines_with("Cloud loading error " + io::base64_encode(k.file)), 1);
        EXPECT_EQ(log_lines_with("Cloud load successful!"), 0);
        save();  // the hint's save after the choice
        // SetUp's record already synchronised the run, which would allow an upload; the failed
        // adoption is what holds it back.
        EXPECT_FALSE(kits::cloud::get("csfile_WAKEUP").has_value());
    }
}

TEST_F(Chooser, AChoiceIsFollowedByAnUploadOfTheChosenProgress) {
    for (double card : {0.0, 1.0}) {
        SCOPED_TRACE(card);
        kits::cloud::clear();
        p->cloudConflict = 1;
        u->cloudOrLocal = -1;
        // The first pass adopts level 25. Without this line the local pass would upload 25 too,
        // and its expected 14 would fail.
        global.SECURE_LEVEL = 14;
        io::write_file(CLOUD_FILE, copy_bytes(copy_object()));
        ASSERT_EQ(tap(card == 0 ? CLOUD_X : LOCAL_X, 1480), 1);
        save();
        auto rec = kits::cloud::get("csfile_WAKEUP");
        ASSERT_TRUE(rec);
        EXPECT_EQ((*io::json_parse(*rec))["level"], card == 0 ? 25 : 14);
    }
}

}  // namespace
