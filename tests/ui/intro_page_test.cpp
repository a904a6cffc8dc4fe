// The stand-by screen, the date countdown and level 1's first start.

#include "fixture.hpp"

#include "ui/ui_intro.hpp"

#include <set>

namespace {

class IntroPageTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        global.TEXT[22] = "A few days ago";
        global.TEXT[23] = "Ancient Greece";
        global.TEXT[24] = "BCE";
        global.TEXT[50] = "CE";
        global.TEXT[129] = "Tap to start";
        global.TEXT[130] = "TECHNICAL DIFFICULTIES";
        c->level = 1;
        c->play = 0;
        c->moveIntro = 0;
    }
    // Voices started of a sound, counted once each over the test.
    int started(int sound) {
        for (const audio::VoiceInfo& v : audio::voices())
            if (v.sound == sound) seen_[sound].insert(v.voice);
        return static_cast<int>(seen_[sound].size());
    }
    void press_anywhere() {
        input::script::press(540, 300);
        frame();
        input::script::release();
        frame();
    }
    std::map<int, std::set<int>> seen_;
};

TEST_F(IntroPageTest, CountdownYearText) {
    struct Case {
        double b, device_year;
        const char* text;
    } cases[] = {
        {4, 2026, "2k26 CE"}, {5, 2026, "2k26 CE"}, {3, 2026, "344 CE"},   {2, 2026, "1337 BCE"},
        {1, 2026, "1337 BCE"}, {4, 1999, "1999 CE"}, {4, 2005, "2k05 CE"},
    };
    for (const Case& k : cases) EXPECT_EQ(bce_year(k.b, k.device_year), k.text) << k.b << " " << k.device_year;
    EXPECT_EQ(bce_year_text(0), "0 CE");
    EXPECT_EQ(bce_year_text(-100), "100 BCE");
    EXPECT_EQ(bce_year_text(10000), "1k000 CE");
}

TEST_F(IntroPageTest, FewDaysAgoFadesInHoldsAndFadesOut) {
    const std::pair<double, double> cases[] = {{0, 0}, {0.5, 0.5}, {1, 1}, {2, 1}, {3, 0}};
    for (auto [u, alpha] : cases) EXPECT_NEAR(bce_days_ago_alpha(u), alpha, 1e-9) << u;
}

TEST_F(IntroPageTest, TypedCounts) {
    EXPECT_EQ(bce_typed(-1, 7), 0);
    EXPECT_EQ(bce_typed(0, 7), 0);
    EXPECT_EQ(bce_typed(0.5, 7), 3);
    EXPECT_EQ(bce_typed(1, 7), 7);
    EXPECT_EQ(bce_typed(3, 7), 7);
}

// One second of real time whatever the frame rate, then the Intro page and the countdown.
TEST_F(IntroPageTest, StandByLastsOneSecondOfRealTime) {
    struct Case {
        double fta;
        int frames;
        double level, countdown;
    } cases[] = {{1.0 / 60, 60, 1, 8}, {1.0 / 30, 30, 1, 8}, {1.0 / 60, 60, 12, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frames);
        u->noiseScreen = 1;
        u->bce1337 = 0;
        u->page = PAGE_MAIN;
        u->pagef[PAGE_MAIN] = 1;
        c->level = k.level;
        global.FTA = k.fta;
        frames(k.frames - 1);
        EXPECT_GT(u->noiseScreen, 0);
        EXPECT_EQ(u->page, PAGE_MAIN);
        EXPECT_EQ(u->standByText, "TECHNICAL DIFFICULTIES");
        frame();
        EXPECT_LE(u->noiseScreen, 0);
        EXPECT_EQ(u->page, PAGE_INTRO);
        EXPECT_EQ(u->pagef[PAGE_INTRO], 1);
        EXPECT_EQ(u->pagef[PAGE_MAIN], 0);
        EXPECT_EQ(u->firstPlayA, -1);
        EXPECT_NEAR(u->bce1337, k.countdown - k.fta, 1e-9);  // the countdown layer above ran once
        EXPECT_FALSE(audio::is_playing(static_cast<audio::Voice>(u->noiseSnd)));
    }
}

TEST_F(IntroPageTest, NoiseRestartsWheneverItEnds) {
    u->noiseScreen = 1;
    frame();
    EXPECT_EQ(started(105), 1);
    audio::stop(static_cast<audio::Voice>(u->noiseSnd));
    frame();
    EXPECT_EQ(started(105), 1 + 1);
    EXPECT_TRUE(audio::is_playing(static_cast<audio::Voice>(u->noiseSnd)));
}

// Eight seconds at level 1: a tick per century passed, the menu music started once.
TEST_F(IntroPageTest, CountdownTicksAndStartsTheMenuMusicOnce) {
    u->bce1337 = 8;
    u->bceLastCentury = 20;  // the device's year is in the 21st century's numbering: 20xx
    const int music_before = c->music;
    frames(8 * 60 + 5);
    EXPECT_EQ(u->bce1337, 0);
    EXPECT_EQ(u->bceMusic, 1);
    EXPECT_NE(c->music, music_before);
    EXPECT_EQ(u->bceLastCentury, -14);
    // From century 20 down to -14: a tick in each frame whose century differs from the last
    // shown, so never more than the 34 centuries, and the fast middle merges a few.
    EXPECT_LE(started(92), 34);
    EXPECT_GE(started(92), 20);
    const int music_after = c->music;
    u->bce1337 = 1;
    frames(70);
    EXPECT_EQ(c->music, music_after);  // once per start of the game
    EXPECT_GT(started(57) + started(58), 0);
}

TEST_F(IntroPageTest, LevelOneStartOnlyWhenNothingHoldsIt) {
    struct Row {
        const char* name;
        void (*set)(oController&, oUI&);
        bool starts;
    } rows[] = {
        {"nothing in the way", [](oController&, oUI&) {}, true},
        {"a run on", [](oController& c, oUI&) { c.play = 1; }, false},
        {"camera already down", [](oController& c, oUI&) { c.moveIntro = 1; }, false},
        {"cloud search", [](oController&, oUI&) { hooks().services.cloud_loading = [] { return 1.0; }; }, false},
        {"stand-by up", [](oController&, oUI& u) { u.noiseScreen = 5; }, false},
        {"countdown up", [](oController&, oUI& u) { u.bce1337 = 5; }, false},
        {"another level", [](oController& c, oUI&) { c.level = 2; }, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        r.set(*c, *u);
        const double attempts = global.attemptsWas;
        press_anywhere();
        EXPECT_EQ(global.attemptsWas - attempts, r.starts ? 1 : 0);
        // Without a level-1 story to lower it, the camera would wait on the title.
        if (r.starts) EXPECT_EQ(c->moveIntro, 1);
        TearDown();
    }
}

TEST_F(IntroPageTest, CaptionArmsOverOneSecond) {
    EXPECT_EQ(u->firstPlayA, -1);
    frames(60);
    EXPECT_NEAR(u->firstPlayA, 0, 1e-9);
    frames(90);
    EXPECT_EQ(u->firstPlayA, 1);
    hooks().services.cloud_loading = [] { return 1.0; };
    u->firstPlayA = 0.2;
    frames(10);
    EXPECT_EQ(u->firstPlayA, 0.2);
}

}  // namespace
