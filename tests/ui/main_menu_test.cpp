/*
 * Drives the menus at 1080 x 1920 with scripted input and checks the page, flags, clicks and
 * tracker events that result. A test puts the controller, the UI and the hero in a known state, by
 * main_menu_open() or by BackButton::open(), raises an input, runs a frame and reads the same
 * objects back. The order matters: the open call comes first and the special state of a case goes
 * on top of it. Table tests call SetUp and TearDown themselves around each case, inside the pair
 * that the test framework runs, so that a case does not inherit what the one before it left.
 */
#include "fixture.hpp"
#include "gameplay/actors/oHero.hpp"

#include <functional>

namespace {

// GUI unit at 1080 x 1920: min(0.0018 x 1080, 0.001 x 1920) = 1.92.
constexpr double UIS = 1.92;
constexpr double BAR_Y = 1920 - 100 * UIS;  // centre of the bottom-bar icons on the open page

class MainMenu : public UiTest {};

// The play area is probed from both sides of its edges. With UIS 1.92 the accepted taps reach from
// y 480 to y 1440 + 144 = 1584, while y 400 is refused. Sideways, 151 units off the centre is x
// 829.92 and already outside. Each refusing row breaks one condition and leaves the others as in
// the first row, so a failure names the condition at fault.
TEST_F(MainMenu, TapToPlayStartsARunOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        std::function<void(oController&, oUI&)> setup;
        double x, y;
        // Value of play after the tap, not whether the tap started something: the row with a run
        // already on expects 1 because its setup put it there.
        double play;
    } cases[] = {
        {"all conditions", [](oController&, oUI&) {}, 540, 1000, 1},
        {"top of the area", [](oController&, oUI&) {}, 540, 0.25 * 1920, 1},
        {"bottom of the area", [](oController&, oUI&) {}, 540, 0.75 * 1920 + 75 * UIS, 1},
        {"above the area", [](oController&, oUI&) {}, 540, 400, 0},
        {"beside the area", [](oController&, oUI&) {}, 540 + 151 * UIS, 1000, 0},
        {"a run is on", [](oController& c, oUI&) { c.play = 1; }, 540, 1000, 1},
        {"camera still up", [](oController& c, oUI&) { c.moveIntro = 0; }, 540, 1000, 0},
        {"main page fading in", [](oController&, oUI& u) { u.pagef[PAGE_MAIN] = 0.5; }, 540, 1000, 0},
        {"upgrade hint up", [](oController&, oUI& u) { u.blockNotLab = 1; }, 540, 1000, 0},
        {"world warp", [](oController& c, oUI&) { c.warp = 1; }, 540, 1000, 0},
        {"loading overlay", [](oController&, oUI& u) { u.loading = 1; }, 540, 1000, 0},
        {"cloud conflict", [](oController&, oUI&) { hooks().services.cloud_conflict = [] { return 1.0; }; }, 540,
         1000, 0},
    };
    for (const auto& k : cases) {
        SetUp();
        main_menu_open();
        // Runs after main_menu_open(), which would otherwise be free to overwrite the condition
        // that the case breaks.
        k.setup(*c, *u);
        // Has to be read before the tap, since a start sets play to 1 as well and the two
        // situations could then no longer be told apart.
        bool run_was_on = c->play == 1;
        tap(k.x, k.y);
        EXPECT_EQ(c->play, k.play) << k.name;
        // With a run already on, play is 1 but no click may sound; this is what shows that the tap
        // did not start the run a second time.
        EXPECT_EQ(clicked(101), k.play == 1 && !run_was_on) << k.name << ": the confirm click goes with a start";
        TearDown();
    }
}

// The triggers share one scene, so play goes back to 0 by hand after each start; otherwise the
// next expectation would pass on the old value.
TEST_F(MainMenu, ARunStartsFromThePadOrTheAutoplayFlagButNotFromAHeldPress) {
    main_menu_open();
    input::script::pad_down(input::PadButton::face1);
    frame();
    EXPECT_EQ(c->play, 1);
    c->play = 0;
    // The pad button is released before the autoplay flag is tried, so the second start can only
    // come from the flag.
    input::script::pad_up(input::PadButton::face1);
    c->devAutoplay = 1;
    frame();
    EXPECT_EQ(c->play, 1);
    c->play = 0;
    c->devAutoplay = 0;
    input::script::press(540, 1000);  // held for 40 frames: no medium tap, no run
    frames(40);
    input::script::release();
    frame();
    EXPECT_EQ(c->play, 0);
}

// Columns stand 100 units, 192 pixels, apart: POT at x 156, MAP 348, LAB 540, TOP 732 and SET 924.
// A tap 45 units off an icon's centre still counts, to the side or upwards, and 46 units above it
// does not. Downwards the column runs to the edge of the screen at y 1920. The point between MAP
// and LAB, x 444, is 50 units from both and opens neither.
TEST_F(MainMenu, TheBottomBarOpensThePageOfTheButtonWhoseColumnWasTapped) {
    struct Case {
        const char* name;
        double x, y;
        double page;
    } cases[] = {
        {"POT on its icon", 540 - 200 * UIS, BAR_Y, PAGE_POTS},
        {"MAP just above the icon", 540 - 100 * UIS, BAR_Y - 45 * UIS, PAGE_WORLDS},
        {"LAB at the screen's bottom edge", 540, 1920, PAGE_LAB},
        {"SET at the column's side", 540 + 200 * UIS + 45 * UIS, BAR_Y + 50 * UIS, PAGE_SETTINGS},
        {"TOP stays on the Main menu page", 540 + 100 * UIS, BAR_Y, PAGE_MAIN},
        {"between two columns", 540 - 50 * UIS, BAR_Y, PAGE_MAIN},
        {"above the column", 540, BAR_Y - 46 * UIS, PAGE_MAIN},
    };
    for (const auto& k : cases) {
        SetUp();
        main_menu_open();
        tap(k.x, k.y);
        EXPECT_EQ(u->page, k.page) << k.name;
        TearDown();
    }
}

// The bar is less strict than tap to play: a half faded-in Main page refuses a run but already
// lets the bar work. The upgrade hint blocks by button, so LAB and POT are both tapped under it.
// In the last row the page must stay on Worlds, which shows that the bar is dead there and does
// not merely lead back to Main.
TEST_F(MainMenu, BottomBarGating) {
    struct Case {
        const char* name;
        std::function<void(oController&, oUI&)> setup;
        double x;
        double page;
    } cases[] = {
        {"while fading in the bar already reacts", [](oController&, oUI& u) { u.pagef[PAGE_MAIN] = 0.5; }, 540,
         PAGE_LAB},
        {"upgrade hint: LAB works", [](oController&, oUI& u) { u.blockNotLab = 1; }, 540, PAGE_LAB},
        {"upgrade hint: POT refuses", [](oController&, oUI& u) { u.blockNotLab = 1; }, 540 - 200 * UIS, PAGE_MAIN},
        {"a modal is up", [](oController&, oUI& u) { u.loading = 1; }, 540, PAGE_MAIN},
        {"a run is on", [](oController& c, oUI&) { c.play = 1; }, 540, PAGE_MAIN},
        {"another page is current", [](oController&, oUI& u) { u.page = PAGE_WORLDS; }, 540, PAGE_WORLDS},
    };
    for (const auto& k : cases) {
        SetUp();
        main_menu_open();
        k.setup(*c, *u);
        tap(k.x, BAR_Y);
        EXPECT_EQ(u->page, k.page) << k.name;
        TearDown();
    }
}

TEST_F(MainMenu, MenuButtonEventsNameThePageAndSayWhetherABadgeShowed) {
    struct Case {
        double x;
        // Count put on the button before the tap; above zero the event's label must be
        // Notification, at zero Common.
        double badge;
        const char* action;
        const char* label;
        double button_page;
    } cases[] = {
        {540, 2, "Lab", "Notification", PAGE_LAB},
        {540, 0, "Lab", "Common", PAGE_LAB},
        {540 + 100 * UIS, 0, "Top", "Common", PAGE_TOP},
    };
    for (const auto& k : cases) {
        SetUp();
        main_menu_open();
        global.SECURE_MONEY = k.badge > 0 ? 1000 : 0;  // the LAB button recounts as it is tapped
        // The recount has to agree with the badge of the case. With a badge, upgrades 0 and 1 stay
        // at level 0 and there is money 1000; without one, all seven are at 5 and the money is 0.
        // The next two lines lift entries 2 to 6 to 5 in both cases.
        global.SECURE_UPGRADES.assign(7, k.badge > 0 ? 0 : 5);
        global.SECURE_UPGRADES[2] = global.SECURE_UPGRADES[3] = global.SECURE_UPGRADES[4] = 5;
        global.SECURE_UPGRADES[5] = global.SECURE_UPGRADES[6] = 5;
        // Badges are indexed by button, 2 for LAB and 3 for TOP, so the index follows from the x
        // that is tapped.
        u->updateAvaliable[k.x == 540 ? 2 : 3] = k.badge;
        // Drops what opening the menu may have recorded, so that the events found below belong to
        // the tap.
        kits::clear_events();
        tap(k.x, BAR_Y);
        bool found = false;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker)) {
            // The size check comes before the arguments are read, because the tracker's list can
            // hold calls of other shapes.
            if (e.call == "event" && e.args.size() >= 3 && e.args[0] == "Menu button") {
                EXPECT_EQ(e.args[1], k.action);
                EXPECT_EQ(e.args[2], k.label) << k.action << " with badge " << k.badge;
                found = true;
            }
        }
        EXPECT_TRUE(found) << k.action;
        // An assertion that ends the test, since the next line indexes the first entry. One tap
        // must report exactly one screen, and TOP reports its screen although its page does not
        // open.
        ASSERT_EQ(screens().size(), 1u);
        EXPECT_EQ(screens()[0].args[0], k.action);
        EXPECT_EQ(u->buttonPage, k.button_page);
        TearDown();
    }
}

// The sign-in state picks the action: the first tap finds nobody signed in and asks for a login,
// the second finds the hook answering 1 and asks for the leaderboards. The counters are captured
// by reference, so they must outlive the taps.
TEST_F(MainMenu, TopLeavesNoBackButtonAndAsksTheGameServices) {
    int logins = 0, boards = 0;
    hooks().services.game_service_login = [&] { ++logins; };
    hooks().services.game_service_show_leaderboards = [&] { ++boards; };
    main_menu_open();
    tap(540 + 100 * UIS, BAR_Y);
    EXPECT_EQ(logins, 1);
    hooks().services.game_service_signed_in = [] { return 1.0; };
    tap(540 + 100 * UIS, BAR_Y);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(u->page, PAGE_MAIN);
    EXPECT_EQ(u->buttonPage, PAGE_TOP);
    EXPECT_EQ(u->pagef[PAGE_TOP], 0) << "the Top page never opens, so its back button never shows";
}

TEST_F(MainMenu, PotCentresTheWornPotAndMapTheShownWorld) {
    main_menu_open();
    // Maps a skin to its place in the carousel: skin 2 is at place 1, so the scroll expected below
    // is 1 / ssd. Skin 9 lies past the four entries and falls back to place 0.
    global.skinidreverse = {0, 3, 1, 2};
    hero->skin = 2;
    tap(540 - 200 * UIS, BAR_Y);
    EXPECT_DOUBLE_EQ(u->skinscroll.x, 1 / u->ssd);
    EXPECT_EQ(hero->redrawhp, 1);

    // POT has left the Main page, so the menu is opened again before the bar can take another tap.
    main_menu_open();
    hero->skin = 9;  // not in the carousel: the first pot
    tap(540 - 200 * UIS, BAR_Y);
    EXPECT_EQ(u->skinscroll.x, 0);

    int requests = 0;
    hooks().services.request_server_time = [&] { ++requests; };
    main_menu_open();
    c->level = 25;  // the third world is the one in progress, so the closed carousel keeps it
    global.world = 2;
    u->worldroll = 2;
    tap(540 - 100 * UIS, BAR_Y);
    EXPECT_DOUBLE_EQ(u->worldscroll.x, 2 / u->wsd);
    // Opening the map also asks for the server time, once for the tap.
    EXPECT_EQ(requests, 1);
}

// --- back button ---

struct BackCase {
    const char* name;
    std::function<void(oController&, oUI&, oHero&)> setup;
    std::function<void()> trigger_prep;  // the trigger is raised in the frame
    double page;                          // page after the frame
};

class BackButton : public UiTest {
protected:
    // The page open as if reached through the menus, then one frame with the trigger.
    void open(double page, double button_page) {
        // The factors of all pages are cleared before this page's pair is set to 1, so no other
        // page counts as still sliding in or out. The button page is given separately because it
        // can differ from the page: Info is left through the button of Settings.
        u->page = page;
        u->pagef = {};
        u->pagefc = {};
        u->pagef[static_cast<int>(page)] = u->pagefc[static_cast<int>(page)] = 1;
        u->buttonPage = button_page;
    }
    void swipe_back() {
        // Sets the controller's flag directly instead of scripting a finger's path, so these tests
        // do not depend on how a swipe is recognised.
        c->swiperight = 1;
        frame();
    }
    void key_back() {
        // Takes two frames, one with the key down and one after its release, so that a later call
        // is a new press and not a held key. Checks after it therefore see the state one frame
        // past the action.
        input::script::key_down(input::key::BACKSPACE);
        frame();
        input::script::key_up(input::key::BACKSPACE);
        frame();
    }
};

// Pairs each page with one trigger rather than crossing them all. Most rows lead to Main; Info
// returns to Settings and Share to Scores, which shows that back goes to the parent page.
TEST_F(BackButton, EveryTriggerWalksBackOnePage) {
    struct Case {
        const char* name;
        double from, button_page;
        int trigger;  // 0 corner tap, 1 swipe, 2 key, 3 pad
        double to;
    } cases[] = {
        {"Pots by the corner", PAGE_POTS, PAGE_POTS, 0, PAGE_MAIN},
        {"Worlds by a swipe", PAGE_WORLDS, PAGE_WORLDS, 1, PAGE_MAIN},
        {"Settings by the key", PAGE_SETTINGS, PAGE_SETTINGS, 2, PAGE_MAIN},
        {"Info by the pad", PAGE_INFO, PAGE_SETTINGS, 3, PAGE_SETTINGS},
        {"Share by the key", PAGE_SHARE, PAGE_SHARE, 2, PAGE_SCORES},
    };
    for (const auto& k : cases) {
        SetUp();
        open(k.from, k.button_page);
        switch (k.trigger) {
        case 0: tap(60 * UIS, 60 * UIS); break;
        case 1: swipe_back(); break;
        case 2: key_back(); break;
        default:
            input::script::pad_down(input::PadButton::face2);
            frame();
            break;
        }
        EXPECT_EQ(u->page, k.to) << k.name;
        TearDown();
    }
}

TEST_F(BackButton, OneActionPerFrameAndNoneOnPagesWithoutABackButton) {
    // Lab opened from the Scores page: every trigger at once still walks back one page.
    open(PAGE_LAB, PAGE_LAB);
    // Marks the Lab as opened from Scores; this is why back leads to Scores here, while the Lab
    // case of ModalsAndPageBranches leads to Main.
    u->playLab = 1;
    c->spage = 1;
    c->swiperight = 1;
    input::script::key_down(input::key::BACKSPACE);
    frame();
    EXPECT_EQ(u->page, PAGE_SCORES);
    EXPECT_EQ(c->spage, 0);
    // The Lab's button is still sliding out: a second back must not leave the Scores page
    // (only continue_playing may, so that the score is posted and kept).
    input::script::key_up(input::key::BACKSPACE);
    frame();
    // Guards the premise: if the Lab had finished sliding out by now, the key press below would no
    // longer test a button that is on its way out.
    EXPECT_GT(u->pagef[PAGE_LAB], 0);
    key_back();
    EXPECT_EQ(u->page, PAGE_SCORES);
    for (double p : {PAGE_MAIN, PAGE_TOP, PAGE_INTRO}) {
        open(p, PAGE_POTS);
        // Leaves a Pots button half visible while the current page has none, so the key has a
        // button it could wrongly act on.
        u->pagef[PAGE_POTS] = 0.5;
        key_back();
        EXPECT_EQ(u->page, p);
    }
}

// Runs each frame in halves and changes the state between them, because the back action is decided
// in draw_end() and the step would overwrite some of these values first. The modal rows differ in
// what they let through: the exchange dialog uses up the trigger to close itself, while the
// overlay and loading leave the page and the back click alone.
TEST_F(BackButton, ModalsAndPageBranches) {
    struct Case {
        const char* name;
        double from;
        std::function<void(oController&, oUI&, oHero&)> after_step;  // state the step would not keep
        double to;
        std::function<void(oController&, oUI&, oHero&)> check;
    } cases[] = {
        {"the exchange dialog closes alone", PAGE_POTS, [](oController&, oUI& u, oHero&) { u.pbm = 1; }, PAGE_POTS,
         [](oController&, oUI& u, oHero&) { EXPECT_EQ(u.pbm, 0); }},
        {"the golden-corn overlay keeps the trigger", PAGE_POTS,
         [](oController&, oUI& u, oHero&) { u.donatShop = u.donatShopAtStep = 1; }, PAGE_POTS, nullptr},
        {"loading ignores it", PAGE_POTS, [](oController&, oUI& u, oHero&) { u.loading = 1; }, PAGE_POTS, nullptr},
        {"Pots: the hero wears its pot again", PAGE_POTS, [](oController&, oUI& u, oHero& h) {
             // The hero wears pot 1 and only tries on pot 3. Back must restore 1, and since the
             // pot really changes it also jiggles and redraws; the next case has equal pots and
             // expects no jiggle.
             u.lastskin = 1;
             h.skin = 3;
         },
         PAGE_MAIN,
         [](oController&, oUI&, oHero& h) {
             EXPECT_EQ(h.skin, 1);
             EXPECT_EQ(h.rolljiggle, 1);
             EXPECT_EQ(h.redrawhp, 1);
             EXPECT_EQ(global.skinSelected, 1);
         }},
        {"Pots: the same pot does not jiggle", PAGE_POTS, [](oController&, oUI& u, oHero& h) { u.lastskin = h.skin = 2; },
         PAGE_MAIN, [](oController&, oUI&, oHero& h) { EXPECT_EQ(h.rolljiggle, 0); }},
        {"Lab on the mates page: the mate leaves", PAGE_LAB, [](oController& c, oUI& u, oHero& h) {
             c.spage = 2;
             // The mate is a second hero object known to the controller by its id. Leaving must
             // destroy the object and reset the id to -1, hence the count of one hero afterwards.
             c.labMate = static_cast<double>(rt::create<oHero>(0, 0)->id());
             u.matescroll.y = 300;
             h.drawPot = h.drawJet = 0;
             h.skin = 1;
             h.hat = 42;
         },
         PAGE_MAIN,
         [](oController& c, oUI& u, oHero& h) {
             EXPECT_EQ(c.labMate, -1);
             EXPECT_EQ(rt::count<oHero>(), 1) << "the lab mate is gone";
             EXPECT_EQ(c.spage, 0);
             EXPECT_EQ(u.matescroll.y, 0);
             EXPECT_EQ(h.drawPot, 1);
             EXPECT_EQ(h.drawJet, 1);
             EXPECT_EQ(h.hat, -1) << "the hat of the worn pot";
             EXPECT_EQ(h.rolljiggle, 1);
         }},
    };
    for (const auto& k : cases) {
        SetUp();
        global.introLevel = 1;  // save() writes nothing
        open(k.from, k.from);
        // The key goes down before begin_frame() so that this frame sees it as a fresh press.
        input::script::key_down(input::key::BACKSPACE);
        input::begin_frame();
        u->step();
        k.after_step(*c, *u, *hero);
        u->draw_end();
        input::end_frame();
        EXPECT_EQ(u->page, k.to) << k.name;
        // The click is expected even when only the exchange dialog closes. The overlay is judged
        // by donatShopAtStep, the value from step time, not by donatShop.
        EXPECT_EQ(clicked(100), u->loading == 0 && u->donatShopAtStep == 0) << k.name << ": the back click";
        if (k.check) k.check(*c, *u, *hero);
        TearDown();
    }
}

// The flag asks a buy control to repeat a purchase, so it must not survive onto another page,
// where a different control could pick it up. The last part writes the page directly to show that
// the clearing follows the change itself and not the back button.
TEST_F(BackButton, ALeftOverPurchaseRepeatDiesWithTheChangeOfPage) {
    open(PAGE_POTS, PAGE_POTS);
    u->triggerBuyButton = 1;
    key_back();
    EXPECT_EQ(u->page, PAGE_MAIN);
    EXPECT_EQ(u->triggerBuyButton, 0);
    u->triggerBuyButton = 1;  // set and consumed on the same page: stays until its control clears it
    frame();
    EXPECT_EQ(u->triggerBuyButton, 1);
    u->page = PAGE_LAB;  // any writer of the page
    frame();
    EXPECT_EQ(u->triggerBuyButton, 0);
}

TEST_F(MainMenu, TheModalDimFollowsTheOpenModal) {
    // The dim is drawn, not stored: check the modal gate it goes with instead.
    main_menu_open();
    u->loading = 1;
    frame();
    EXPECT_EQ(u->normalUi, 0);
    // The dim rises by 0.05 a frame, so a single frame without the modal is enough to bring it
    // back to 0.
    EXPECT_NEAR(u->loadingF, 0.05, 1e-12);
    u->loading = 0;
    frame();
    EXPECT_EQ(u->normalUi, 1);
    EXPECT_EQ(u->loadingF, 0);
}

// The frames build on each other, so their order counts: each expected value includes what the
// earlier frames added.
TEST_F(MainMenu, StepItemsRunOnTheirClocks) {
    global.T = 0.5;  // slow motion: menus keep real time, the boss factor slows
    c->play = 1;
    u->bossf = 1;
    frame();
    EXPECT_NEAR(u->playtime, 1.0 / 60, 1e-12);
    // Half speed lets the factor drop by only 0.025 in this frame, while the play time above grows
    // by a full 1/60.
    EXPECT_NEAR(u->bossf, 0.975, 1e-12);
    c->boss = 100123;
    frame();
    // Climbing back from 0.975 stops at 1 exactly, so the comparison needs no tolerance.
    EXPECT_EQ(u->bossf, 1);
    hero->died = 1;
    frame();
    // Two frames counted before the hero died, and the third added nothing.
    EXPECT_NEAR(u->playtime, 2.0 / 60, 1e-12) << "no play time while the hero is dead";
    c->tutorialShow = 1;
    frame();
    EXPECT_NEAR(u->tutorialBlack, 0.1, 1e-12);
    u->popcornf = 0.45;
    frame();
    // The drawn value is derived from popcornf and is not equal to it: starting from 0.45, one
    // frame already gives 1.
    EXPECT_NEAR(u->popcornfc, 1, 1e-12);
}

}  // namespace
