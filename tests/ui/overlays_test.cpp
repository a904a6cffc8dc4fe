// The golden-corn overlay (its factor and pickups, the tile and the close rule) and the
// popcorn exchange dialog (rate and cost, Yes, No, the cross, the hand-over to the overlay).
#include "hud_fixture.hpp"

#include "ui/donat_shop.hpp"
#include "ui/exchange_dialog.hpp"

#include <cmath>
#include <functional>

namespace {

// Runs the step and the draw apart, without whole frames. The step moves the opening factor and
// plays the pickups; taps, keys and swipes are answered in the draw, so a test raises its input
// first and then calls draw().
class Overlay : public Hud {
protected:
    // Portrait 1080 x 1920: the tile unit g = min(1080 / 3.5, 1920 / 5) / 256.
    const double g = 1080 / 3.5 / 256;
    void SetUp() override {
        Hud::SetUp();
        // A gain other than 1 makes the pickups' volume check meaningful: 0.75 x 0.8 = 0.6 shows
        // that the user's setting is applied.
        global.soundsGain = 0.8;
        ui->page = PAGE_POTS;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) donat_shop_step(*ui);
    }
    void open() {
        ui->donatShop = 1;
        // 40 ticks are more than the 34 that opening takes. The assertion leaves only this helper
        // when it fails, not the calling test.
        step(40);
        ASSERT_EQ(ui->donatShopf, 1);
        // Silences the pickups of the opening so that later sound counts start from nothing.
        audio::stop_all();
    }
    void draw() { draw_donat_shop(*ui); }
    // The pitches of the pickups played so far, oldest first.
    static std::vector<double> pickups() {
        std::vector<double> out;
        const int pickup = audio::sound_by_name("sndGoldenCornPickup");
        for (const auto& v : audio::voices())
            if (v.sound == pickup) {
                EXPECT_NEAR(v.gain, 0.75 * 0.8, 1e-9);
                // Rounding to hundredths removes the floating-point error of the pitch, so whole
                // lists can be compared exactly.
                out.push_back(std::round(v.pitch * 100) / 100);
            }
        return out;
    }
};

// Opening adds 0.03 a tick: 33 ticks give 0.99, and the 34th would give 1.02 and is held at 1.
// Closing takes 0.1 a tick, so nine ticks leave something and the tenth ends at 0.
TEST_F(Overlay, OpensIn34TicksWithSixPickupsAndClosesInTen) {
    ui->donatShop = 1;
    step();
    EXPECT_DOUBLE_EQ(ui->donatShopf, 0.03);
    EXPECT_EQ(pickups(), std::vector<double>{0.9});  // the first in the first tick
    step(32);
    EXPECT_LT(ui->donatShopf, 1);
    EXPECT_EQ(pickups().size(), 5u);
    step();
    EXPECT_EQ(ui->donatShopf, 1);
    EXPECT_EQ(ui->donatShopfc, 1);
    EXPECT_EQ(pickups(), (std::vector<double>{0.9, 1.0, 1.1, 1.2, 1.3, 1.4}));  // the last as it reaches 1
    // Staying open must not play a seventh pickup.
    step(20);
    EXPECT_EQ(pickups().size(), 6u);
    ui->donatShop = 0;
    step(9);
    EXPECT_GT(ui->donatShopf, 0);
    step();
    EXPECT_EQ(ui->donatShopf, 0);
    EXPECT_EQ(ui->donatShopfc, 0);
}

TEST_F(Overlay, ReopenedItPlaysItsPickupsAgainAndMidCloseFromItsFactorOn) {
    open();
    draw();
    key(8);  // the close rule: closed, the pickups start over
    draw();
    ASSERT_EQ(ui->donatShop, 0);
    EXPECT_EQ(ui->donatCornsSnd, -1);
    step(5);  // half closed
    audio::stop_all();
    ui->donatShop = 1;
    step();
    EXPECT_NEAR(ui->donatShopf, 0.53, 1e-9);
    EXPECT_EQ(pickups(), std::vector<double>{0.9});
    step(20);
    EXPECT_EQ(pickups(), (std::vector<double>{0.9, 1.2, 1.3, 1.4}));
}

// The request for a video goes out in both passes; only the answer differs. A started video adds
// sound 121 and sets loading, a refused one leaves just the click 101. Sound 100 would mean that
// the tap also closed the overlay.
TEST_F(Overlay, TheTileAsksForAVideoWobblesAndStaysOpenThe121OnlyWhenOneStarted) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        open();
        video_ready = ready;
        videos_asked.clear();
        ui->loading = 0;
        ui->elasticButton = -1;
        next_frame();
        // Well off the centre but still on the tile: 200 units down is inside, and the close
        // rule's tap at 300 units is outside.
        tap(540 + 100 * g, 960 + 200 * g);
        draw();
        EXPECT_EQ(videos_asked, std::vector<double>{0});
        EXPECT_EQ(count_sound(101), 1);
        EXPECT_EQ(count_sound(121), ready ? 1 : 0);
        EXPECT_EQ(count_sound(100), 0);
        EXPECT_EQ(ui->elasticButton, 0);
        EXPECT_EQ(ui->elasticButtonF, 0);
        EXPECT_EQ(ui->donatShop, 1);
        EXPECT_EQ(ui->loading, ready ? 1 : 0);
    }
}

// Closing needs the overlay fully open and no video loading. Under a video even a tap on the tile
// is ignored, so it asks for no second one.
TEST_F(Overlay, TheCloseRule) {
    struct Case {
        const char* name;
        double factor, loading;
        std::function<void()> act;
        bool closes;
    } cases[] = {
        {"a tap off the tile", 1, 0, [this] { tap(540, 960 + 300 * g); }, true},
        {"a tap on the back button", 1, 0, [this] { tap(50, 50); }, true},
        {"the back key", 1, 0, [this] { key(8); }, true},
        {"a back swipe", 1, 0, [this] { next_frame(); c->swiperight = 1; }, true},
        {"the back key while opening", 0.9, 0, [this] { key(8); }, false},
        {"a tap off the tile while opening", 0.9, 0, [this] { tap(100, 100); }, false},
        {"the back key under a video", 1, 1, [this] { key(8); }, false},
        {"a tap off the tile under a video", 1, 1, [this] { tap(100, 100); }, false},
        {"a tap on the tile under a video", 1, 1, [this] { tap(540, 960); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui->donatShop = 1;
        ui->donatShopf = k.factor;
        // A starting value that only a close changes: -1 afterwards means the pickups were reset,
        // 5 means they were left alone.
        ui->donatCornsSnd = 5;
        ui->loading = k.loading;
        videos_asked.clear();
        audio::stop_all();
        k.act();
        draw();
        EXPECT_EQ(ui->donatShop, k.closes ? 0 : 1);
        EXPECT_EQ(ui->donatCornsSnd, k.closes ? -1 : 5);
        EXPECT_EQ(count_sound(100), k.closes ? 1 : 0);
        EXPECT_TRUE(videos_asked.empty());
        // Keeps the swipe of one case from carrying over into the next.
        c->swiperight = 0;
    }
}

TEST_F(Overlay, ASecondVideoCanBeWatchedOnceTheFirstHasEnded) {
    open();
    video_ready = true;
    tap(540, 960);
    draw();
    // Loading is what blocks the tile after the first tap, so the test clears it by hand in place
    // of the video's end.
    ui->loading = 0;  // the first video closed
    next_frame();
    tap(540, 960);
    draw();
    EXPECT_EQ(videos_asked, (std::vector<double>{0, 0}));
    EXPECT_EQ(ui->donatShop, 1);
}

class Exchange : public Hud {
protected:
    // The dialog's unit at full size: three quarters of the shorter side over 448 units.
    const double s = 0.75 * 1080 / 448;
    void SetUp() override {
        Hud::SetUp();
        ui->page = PAGE_POTS;
        global.SECURE_LEVEL = 1;
        global.SECURE_DONAT = 20;
        global.SECURE_MONEY = 30;
        ui->popcornBuyAmount = 100;
        ui->pbm = 1;
        // SetUp leaves the dialog fully open, since it takes taps only at factor 1. The amounts
        // fit together: at level 1 the missing 100 popcorn cost 16 of the 20 golden corn.
        for (int i = 0; i < 20; ++i) exchange_dialog_step(*ui);
    }
    // Takes dialog units from the centre of the screen: Yes at (-100, 76) becomes about (359,
    // 1097) in pixels.
    void tap_at(double x, double y) { tap(540 + x * s, 960 + y * s); }
    void draw() { draw_exchange_dialog(*ui); }
};

// The cost is the missing popcorn divided by the rate, rounded up: 100 / 6.36 = 15.7 gives 16 and
// 1000 / 252.5 = 3.96 gives 4. A single missing popcorn still costs 1. A rate of -1 in the table
// means that only the cost is checked in that row.
TEST_F(Exchange, RateAndCostGrowWithTheSavedLevel) {
    struct Case {
        double level, rate, missing, cost;
    } cases[] = {
        {1, 6.36, 100, 16}, {10, 33.67, 100, 3}, {20, 252.5, 1000, 4}, {20, 252.5, 1, 1}, {40, -1, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        double r = exchange_rate(k.level);
        if (k.rate > 0) EXPECT_NEAR(r, k.rate, 0.01);
        EXPECT_EQ(exchange_cost(k.missing, r), k.cost);
    }
}

TEST_F(Exchange, OpensIn20TicksAndClosesInTen) {
    EXPECT_EQ(ui->pbmf, 1);
    EXPECT_EQ(ui->pbmfc, 1);
    ui->pbm = 0;
    for (int i = 0; i < 9; ++i) exchange_dialog_step(*ui);
    EXPECT_GT(ui->pbmf, 0);
    exchange_dialog_step(*ui);
    EXPECT_EQ(ui->pbmf, 0);
}

// The player gets the 100 that were missing, from 30 to 130, and not the 101.8 that 16 golden corn
// are worth at this rate. The raised triggerBuyButton lets the control that opened the dialog
// finish its purchase.
TEST_F(Exchange, YesBuysExactlyTheMissingPopcornAndRepeatsThePurchase) {
    tap_at(-100, 76);
    draw();
    EXPECT_EQ(global.SECURE_DONAT, 4);
    EXPECT_EQ(global.SECURE_MONEY, 130);
    EXPECT_EQ(ui->pbm, 0);
    EXPECT_EQ(ui->triggerBuyButton, 1);
    EXPECT_EQ(ui->donatShop, 0);
    EXPECT_EQ(ui->cheesexf, 1);
    EXPECT_EQ(count_sound(101), 1);
    auto ev = kits::events_of(kits::Kit::web_tracker);
    auto it = std::find_if(ev.begin(), ev.end(), [](const kits::KitEvent& e) { return e.args[0] == "Corn to popcorn"; });
    ASSERT_NE(it, ev.end());
    EXPECT_EQ(it->args, (std::vector<std::string>{"Corn to popcorn", "Pots", number_text(hero->skin)}));
    // The event's value is the golden corn spent, not the popcorn received.
    EXPECT_EQ(it->value, 16);
}

TEST_F(Exchange, TheEventNamesThePageAndWhatWasBeingBought) {
    struct Case {
        const char* name;
        int page;
        double spage;
        const char* label;
    } cases[] = {{"pots", PAGE_POTS, 0, "7"}, {"lab upgrades", PAGE_LAB, 1, "U3"}, {"lab mates", PAGE_LAB, 2, "M2"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The tracker starts anew in each case, because the check for exactly one event would
        // otherwise count those of earlier cases.
        kits::reset();
        kits::tracker::init("test");
        // Refilled each time, as a purchase leaves 4, and the next Yes would then hand over to the
        // overlay and send no purchase event.
        global.SECURE_DONAT = 20;
        hero->skin = 7;
        ui->upgradeSelected = 3;
        ui->mateSelected = 2;
        ui->page = k.page;
        c->spage = k.spage;
        ui->pbm = 1;
        ui->pbmf = 1;
        next_frame();
        tap_at(-100, 76);
        draw();
        std::vector<kits::KitEvent> ev;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.call == "event") ev.push_back(e);
        ASSERT_EQ(ev.size(), 1u);
        // On the Lab page spage picks the label: U with the selected upgrade or M with the
        // selected mate. On Pots it is the bare number of the hero's skin.
        EXPECT_EQ(ev[0].args, (std::vector<std::string>{"Corn to popcorn", k.page == PAGE_LAB ? "Lab" : "Pots", k.label}));
    }
}

// One golden corn short of the cost of 16. Nothing is spent and no repeat is raised; the dialog
// gives way to the overlay, and not even a click may sound.
TEST_F(Exchange, YesShortOfGoldenCornHandsOverToTheOverlaySilently) {
    global.SECURE_DONAT = 15;
    tap_at(-100, 76);
    draw();
    EXPECT_EQ(ui->donatShop, 1);
    EXPECT_EQ(ui->pbm, 0);
    EXPECT_EQ(global.SECURE_DONAT, 15);
    EXPECT_EQ(global.SECURE_MONEY, 30);
    EXPECT_EQ(ui->triggerBuyButton, 0);
    EXPECT_TRUE(audio::voices().empty());
}

// Places that must stay dead are probed next to those that close. With the overlay on top, Yes and
// No are tapped at their exact positions, so a reaction there would mean that the input went
// through to the dialog below.
TEST_F(Exchange, NoAndTheCrossCloseTapsElsewhereAndUnderTheOverlayDoNothing) {
    struct Case {
        const char* name;
        double x, y, shop;
        bool closes;
    } cases[] = {
        {"No", 100, 76, 0, true},          {"the cross", 205, -100, 0, true},
        {"the offer line", 0, -20, 0, false}, {"the header", -100, -101, 0, false},
        {"off the dialog", 0, 300, 0, false}, {"Yes under the overlay", -100, 76, 1, false},
        {"No under the overlay", 100, 76, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ui->pbm = 1;
        ui->pbmf = 1;
        ui->donatShop = k.shop;
        audio::stop_all();
        next_frame();
        tap_at(k.x, k.y);
        draw();
        EXPECT_EQ(ui->pbm, k.closes ? 0 : 1);
        // No and the cross use the same click, 101, as Yes does.
        EXPECT_EQ(count_sound(101), k.closes ? 1 : 0);
        EXPECT_EQ(global.SECURE_DONAT, 20);
        EXPECT_EQ(ui->donatShop, k.shop);
    }
}

TEST_F(Exchange, NothingAnswersWhileItOpens) {
    // One opening tick of 0.05 short of full, the last moment at which Yes must still be ignored.
    ui->pbmf = 0.95;
    tap_at(-100, 76);
    draw();
    EXPECT_EQ(ui->pbm, 1);
    EXPECT_EQ(global.SECURE_DONAT, 20);
}

}  // namespace
