// The Pots page: the carousel's list, wearing, the cue and tick, the purchase and its refusals,
// the quick tap that leaves, and the texts drawn, over the game's own pot table.
#include "fixture.hpp"

#include "core/tables.hpp"
#include "core/text/language.hpp"
#include "gameplay/input.hpp"
#include "gameplay/loadout.hpp"
#include "ui/page_pots.hpp"

#include <algorithm>
#include <optional>

namespace {

// Pot ids, which index SECURE_OWNPOT and skinidreverse. They are not places in the carousel: at
// level 11 the list is 0, 2, 7, 11, so the watermelon, id 7, stands at place 2.
constexpr int TRASH_CAN = 2, WATERMELON = 7, COCONUT = 11, BETA_POT = 13;

class PotsPage : public UiTest {
protected:
    // The list is built last, since it depends on the pot table, the season and the owned flags
    // set above it. Season 2 keeps the beta pot out unless it is owned.
    void SetUp() override {
        UiTest::SetUp();
        set_language(0, false);
        init_skins();
        global.season = 2;
        global.SECURE_OWNPOT.assign(16, 0);
        global.SECURE_OWNPOT[0] = 1;
        global.skinSelected = 0;
        u->lastskin = u->skinPrevious = 0;
        at_level(11);
    }
    // Sets both copies of the level and rebuilds the list together with skinidreverse. A test that
    // changes ownership or season must call this afterwards, or the carousel keeps its old places.
    void at_level(double L) {
        c->level = L;
        global.SECURE_LEVEL = L;
        build_skins_list(*u);
    }
    // The page fully open with the carousel standing on a listed pot.
    void open_on(int pot) {
        open_page(PAGE_POTS);
        centre(pot);
    }
    // Turns a pot id into its place and the place into a scroll offset, 2 / ssd for place 2. Both
    // x and xf are set, so the carousel stands there at once.
    void centre(int pot) {
        double place = global.skinidreverse[static_cast<size_t>(pot)];
        // An unlisted pot has place -1, which would scroll to before the first pot. The assertion
        // returns from this helper only; the calling test goes on, with the failure recorded.
        ASSERT_GE(place, 0) << "pot " << pot << " is not listed";
        u->skinscroll.x = u->skinscroll.xf = place / u->ssd;
    }
    // Matches a part of a line, so a case may name just "TRASH CAN bought" and leave out the time
    // and the balance.
    static bool logged(const std::string& line) {
        const auto& l = global.devLogList;
        return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(line) != std::string::npos; });
    }
};

TEST_F(PotsPage, TheCarouselListsPotZeroTheSeasonalPotsAndTheRegularOnesUpToTheNextToUnlock) {
    struct Case {
        const char* name;
        double level;
        std::vector<int> owned;  // besides pot 0
        int season;
        std::vector<double> list;
    };
    // The list ends with the first regular pot that is still to be unlocked. At level 40 that is
    // the egg, id 10; once the egg is owned the list reaches one further, to id 3.
    const Case cases[] = {
        {"level 1: the trash can is next", 1, {}, 2, {0, 2}},
        {"level 2: the trash can is open, the watermelon next", 2, {}, 2, {0, 2, 7}},
        {"level 11", 11, {}, 2, {0, 2, 7, 11}},
        {"level 21", 21, {}, 2, {0, 2, 7, 11, 1}},
        {"level 40: the egg unlocks at 41, never by level", 40, {}, 2, {0, 2, 7, 11, 1, 10}},
        {"the beta pot owned stands right after pot 0", 2, {BETA_POT}, 2, {0, 13, 2, 7}},
        {"the beta pot in its season without being owned", 2, {}, 1, {0, 13, 2, 7}},
        {"an owned egg lets the windows bin show as the next", 40, {10}, 2, {0, 2, 7, 11, 1, 10, 3}},
        {"every pot owned", 40, {1, 2, 3, 7, 10, 11, 13}, 2, {0, 13, 2, 7, 11, 1, 10, 3}},
    };
    for (const Case& k : cases) {
        global.SECURE_OWNPOT.assign(16, 0);
        global.SECURE_OWNPOT[0] = 1;
        for (int p : k.owned) global.SECURE_OWNPOT[static_cast<size_t>(p)] = 1;
        global.season = k.season;
        at_level(k.level);
        EXPECT_EQ(u->potsList, k.list) << k.name;
        EXPECT_EQ(u->potsListSize, k.list.size()) << k.name;
        // skinidreverse must be the exact inverse of the list, with -1 for pots left out: for 0,
        // 2, 7 it holds 2 at index 7 and -1 at index 1.
        for (size_t p = 0; p < 16; ++p) {
            auto at = std::find(k.list.begin(), k.list.end(), double(p));
            double want = at == k.list.end() ? -1 : double(at - k.list.begin());
            EXPECT_EQ(global.skinidreverse[p], want) << k.name << ", pot " << p;
        }
        EXPECT_DOUBLE_EQ(u->skinscroll.round, 1 / u->ssd) << k.name;
        // The scroll length runs from the first pot's centre to the last one's, so three pots give
        // two steps, 2 / ssd.
        EXPECT_DOUBLE_EQ(u->skinscroll.xlength, (k.list.size() - 1) / u->ssd) << k.name;
    }
}

TEST_F(PotsPage, PurchasesRefusalsAndTheQuickTapThatLeaves) {
    enum Tap { none, medium_on_buy, quick_and_medium_on_buy, quick_in_column, quick_beside_column };
    struct Case {
        const char* name;
        double level;
        int pot;
        double money, donat;
        Tap tap;
        double trigger;
        bool modal;  // the loading overlay holds normalUi at 0
        // expected
        int worn, lastskin;
        double money_after, donat_after;
        bool owned_after;
        double pbm, buy_amount, donat_shop, page, saved;
        // A null pointer means that no purchase line may appear in the log at all.
        const char* log;
    };
    // The trash can costs 1600 popcorn and the watermelon 200 golden corn, so the rows sit on the
    // price and one below it. The coconut is listed at level 11 only as the next pot, still
    // locked, so even a million of each currency must not buy it.
    const Case cases[] = {
        {"a balance equal to the price buys", 11, TRASH_CAN, 1600, 0, medium_on_buy, 0, false,
         TRASH_CAN, TRASH_CAN, 0, 0, true, 0, 1, 0, PAGE_POTS, 0, "TRASH CAN bought at 00:00 Money: 0"},
        {"one popcorn short opens the exchange for exactly it", 11, TRASH_CAN, 1599, 0, medium_on_buy, 0, false,
         TRASH_CAN, 0, 1599, 0, false, 1, 1, 0, PAGE_POTS, 0, nullptr},
        {"golden corn short opens the golden-corn overlay", 11, WATERMELON, 0, 199, medium_on_buy, 0, false,
         WATERMELON, 0, 0, 199, false, 0, 1, 1, PAGE_POTS, 0, nullptr},
        {"a golden-corn pot paid in golden corn", 11, WATERMELON, 50, 200, medium_on_buy, 0, false,
         WATERMELON, WATERMELON, 50, 0, true, 0, 1, 0, PAGE_POTS, 0, "ASSAULT WATERMELON bought at 00:00 Money: 50"},
        {"a locked pot is neither worn nor sold", 11, COCONUT, 1e6, 1e6, medium_on_buy, 0, false,
         0, 0, 1e6, 1e6, false, 0, 1, 0, PAGE_POTS, 0, nullptr},
        {"a pending repeat buys without a tap", 11, TRASH_CAN, 1600, 0, none, 1, false,
         TRASH_CAN, TRASH_CAN, 0, 0, true, 0, 1, 0, PAGE_POTS, 0, "TRASH CAN bought"},
        {"under a modal nothing is bought", 11, TRASH_CAN, 1600, 0, medium_on_buy, 1, true,
         TRASH_CAN, 0, 1600, 0, false, 0, 1, 0, PAGE_POTS, 0, nullptr},
        {"a tap on BUY that is also quick buys and stays", 11, TRASH_CAN, 1600, 0, quick_and_medium_on_buy, 0, false,
         TRASH_CAN, TRASH_CAN, 0, 0, true, 0, 1, 0, PAGE_POTS, 0, "TRASH CAN bought"},
        {"a quick tap on an owned pot leaves and saves it", 11, 0, 0, 0, quick_in_column, 0, false,
         0, 0, 0, 0, true, 0, 1, 0, PAGE_MAIN, 0, nullptr},
        {"a quick tap beside the column stays", 11, 0, 0, 0, quick_beside_column, 0, false,
         0, 0, 0, 0, true, 0, 1, 0, PAGE_POTS, 0, nullptr},
        {"a quick tap on a pot not owned stays", 11, TRASH_CAN, 0, 0, quick_in_column, 0, false,
         TRASH_CAN, 0, 0, 0, false, 0, 1, 0, PAGE_POTS, 0, nullptr},
        {"level 1: the next pot is a silhouette without a sale", 1, TRASH_CAN, 1600, 0, medium_on_buy, 0, false,
         0, 0, 1600, 0, false, 0, 1, 0, PAGE_POTS, 0, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        global.SECURE_OWNPOT.assign(16, 0);
        global.SECURE_OWNPOT[0] = 1;
        global.SECURE_MONEY = k.money;
        global.SECURE_DONAT = k.donat;
        global.devLogList.clear();
        global.skinSelected = 0;
        // Puts the hero back into pot 0, as the row before may have left another pot on.
        change_skin(0, 0);
        u->lastskin = u->skinPrevious = 0;
        u->pbm = u->donatShop = 0;
        u->triggerBuyButton = 0;
        u->popcornBuyAmount = 1;
        u->loading = k.modal ? 1 : 0;
        at_level(k.level);
        open_on(k.pot);
        frame();  // the pot is centred and worn; the trigger waits for its pot
        // Set after the first frame on purpose: centring a different pot drops a pending repeat,
        // so setting it earlier would lose it before the purchase could be tried.
        u->triggerBuyButton = k.trigger;
        switch (k.tap) {
            case none: frame(); break;
            case medium_on_buy: release_at(540, 0.5 * 1920, true, false); break;
            case quick_and_medium_on_buy: release_at(540, 0.5 * 1920, true, true); break;
            // 0.1 * 1920 puts this tap 192 to the right of the middle, at x 732, still inside the
            // column; the next case's 288 gives 828, which is outside. The height, 576, keeps both
            // clear of the BUY tap at 960.
            case quick_in_column: release_at(540 + 0.1 * 1920, 0.3 * 1920, true, true); break;
            case quick_beside_column: release_at(540 + 0.15 * 1920, 0.3 * 1920, true, true); break;
        }
        EXPECT_EQ(hero->skin, k.worn);
        EXPECT_EQ(u->lastskin, k.lastskin);
        EXPECT_EQ(global.SECURE_MONEY, k.money_after);
        EXPECT_EQ(global.SECURE_DONAT, k.donat_after);
        EXPECT_EQ(global.SECURE_OWNPOT[static_cast<size_t>(k.pot)] != 0, k.owned_after);
        EXPECT_EQ(u->pbm, k.pbm);
        EXPECT_EQ(u->popcornBuyAmount, k.buy_amount);
        EXPECT_EQ(u->donatShop, k.donat_shop);
        EXPECT_EQ(u->page, k.page);
        // skinSelected is written on leaving the page, so even the rows that buy and stay expect 0
        // here.
        EXPECT_EQ(global.skinSelected, k.saved);
        if (k.modal) {
            EXPECT_EQ(u->triggerBuyButton, k.trigger) << "the repeat waits for the modal";
        }
        if (k.log) {
            EXPECT_TRUE(logged(k.log));
        } else {
            EXPECT_FALSE(logged("bought at"));
        }
    }
}

// Follows one pot through buying, leaving, and leaving again with another pot merely tried on. The
// second half relies on the trash can having become the pot to go back to.
TEST_F(PotsPage, ABoughtPotIsKeptOnLeavingAndATriedOneIsNot) {
    global.SECURE_MONEY = 1600;
    open_on(TRASH_CAN);
    frame();
    // The buying tap is quick as well: the pot bought in this frame is not yet an owned pot
    // to leave from, and the pot to go back to is the bought one.
    release_at(540, 0.5 * 1920, true, true);
    ASSERT_EQ(u->page, PAGE_POTS);
    EXPECT_EQ(hero->hpmax, 7) << "5 for the jet pot and 2 for the trash can";
    input::script::key_down(8);
    frame();
    input::script::key_up(8);
    EXPECT_EQ(u->page, PAGE_MAIN);
    EXPECT_EQ(hero->skin, TRASH_CAN);
    EXPECT_EQ(global.skinSelected, TRASH_CAN);

    // Trying the watermelon on and leaving puts the trash can back on with a shake.
    global.SECURE_DONAT = 0;
    open_on(WATERMELON);
    frame();
    EXPECT_EQ(hero->skin, WATERMELON);
    // Cleared after the watermelon went on, so the shake checked below can come only from changing
    // back.
    hero->rolljiggle = 0;
    input::script::key_down(8);
    frame();
    input::script::key_up(8);
    EXPECT_EQ(hero->skin, TRASH_CAN);
    EXPECT_EQ(global.skinSelected, TRASH_CAN);
    EXPECT_GT(hero->rolljiggle, 0);
}

TEST_F(PotsPage, ARefusedPurchaseIsRepeatedOnlyForThePotThatWasRefused) {
    global.SECURE_MONEY = 1000;
    global.SECURE_DONAT = 1000;  // the watermelon is affordable
    open_on(TRASH_CAN);
    frame();
    release_at(540, 0.5 * 1920, true, false);
    ASSERT_EQ(u->pbm, 1);
    // The exchange is asked for what is missing: 1600 - 1000 = 600.
    EXPECT_EQ(u->popcornBuyAmount, 600);
    // The exchange pays the missing popcorn and asks for the repeat; meanwhile the player
    // has moved on to the watermelon.
    global.SECURE_MONEY = 1600;
    u->pbm = 0;
    u->triggerBuyButton = 1;
    centre(WATERMELON);
    // This frame sees a different pot centred and drops the repeat. The 1000 golden corn would
    // cover the watermelon's 200, so a surviving repeat would show up as a sale.
    frame();
    EXPECT_EQ(global.SECURE_OWNPOT[WATERMELON], 0);
    EXPECT_EQ(global.SECURE_DONAT, 1000);
    EXPECT_EQ(u->triggerBuyButton, 0);
    centre(TRASH_CAN);
    // The balance is 1600 again, exactly the price, so only the lost repeat stops a purchase here.
    frames(2);
    EXPECT_EQ(global.SECURE_OWNPOT[TRASH_CAN], 0) << "no repeat is left for the trash can either";
}

// Sound 94 is the cue and 92 the tick. The cue marks the step from an owned pot to one not owned,
// while the tick follows each change of the centred pot.
TEST_F(PotsPage, TheCueSoundsOnceAStretchOfPotsNotOwnedAndTheTickOnlyOnTheOpenPage) {
    open_on(0);
    frame();
    EXPECT_EQ(plays(94), 0);
    centre(TRASH_CAN);
    frame();
    centre(WATERMELON);
    frame();
    EXPECT_EQ(plays(94), 1) << "two pots not owned in a row: one cue";
    EXPECT_EQ(plays(92), 2) << "a tick for each new pot";
    centre(0);
    frame();
    centre(TRASH_CAN);
    frame();
    EXPECT_EQ(plays(94), 2) << "back over an owned pot, the cue again";
    EXPECT_EQ(plays(92), 4);

    // Fading in: no wearing and no tick yet.
    int ticks = plays(92);
    u->pagef[PAGE_POTS] = 0.5;
    centre(WATERMELON);
    frame();
    EXPECT_EQ(plays(92), ticks);
    EXPECT_EQ(hero->skin, TRASH_CAN);
    // The pot remembered as previous stays too, so the fading page has not yet taken the
    // watermelon as a change.
    EXPECT_EQ(u->skinPrevious, TRASH_CAN);
}

TEST_F(PotsPage, TheTextsOfAPotNotOwnedOfALockedOneAndOfAGoldenOne) {
    struct Case {
        const char* name;
        double level;
        int pot;
        // Name, caption, price and bubble, in that order. The bubble shows ten times the hit
        // points a pot adds: the trash can's 2 read as +20 HP.
        PotsTexts texts;
    };
    const Case cases[] = {
        {"popcorn pot", 2, TRASH_CAN, {"TRASH CAN", "BUY", "1.6K", "+20 HP"}},
        {"locked pot", 1, TRASH_CAN, {"?????????", "   LVL II", "", "+20 HP"}},
        {"golden-corn pot", 11, WATERMELON, {"ASSAULT WATERMELON", "BUY", "200", "+30 HP"}},
        {"owned pot: no button", 2, 0, {"JET POT", "", "", ""}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        at_level(k.level);
        open_on(k.pot);
        // Starts the button from nothing in each case, so one left over from the pot before cannot
        // supply the texts.
        u->buyButtonF = 0;
        frames(30);  // the button has popped in (or, owned, stays away)
        const PotsTexts& t = pots_texts();
        EXPECT_EQ(t.name, k.texts.name);
        EXPECT_EQ(t.caption, k.texts.caption);
        EXPECT_EQ(t.price, k.texts.price);
        EXPECT_EQ(t.bubble, k.texts.bubble);
    }
    // Four letters take eight bytes in UTF-8, so counting bytes would give eight marks.
    EXPECT_EQ(question_marks("Ёжик"), "????") << "characters, not bytes";
}

TEST_F(PotsPage, AfterAPurchaseTheButtonShrinksAwayStillSayingBuy) {
    global.SECURE_MONEY = 1600;
    open_on(TRASH_CAN);
    // Time for the button to pop in fully, so that there is something to shrink after the
    // purchase.
    frames(25);
    release_at(540, 0.5 * 1920, true, false);
    ASSERT_EQ(global.SECURE_OWNPOT[TRASH_CAN], 1);
    EXPECT_EQ(u->justBoughtAnim, 1);
    // The pot is owned by now, and an owned pot normally shows no caption or bubble; while the
    // button is still shrinking, both must stay.
    frames(3);
    EXPECT_GT(u->buyButtonF, 0);
    EXPECT_EQ(pots_texts().caption, "BUY");
    EXPECT_EQ(pots_texts().bubble, "+20 HP");
    frames(10);
    EXPECT_EQ(u->buyButtonF, 0);
}

TEST_F(PotsPage, TurningTheScreenKeepsTheCentredPot) {
    open_on(WATERMELON);
    frames(3);
    set_orientation(1);
    frames(40);
    // Compares the place in the list and not the scroll offset. Rounding accepts a roll that has
    // not settled on an exact whole number after the 40 frames.
    EXPECT_EQ(std::lround(u->skinroll), global.skinidreverse[WATERMELON]);
    set_orientation(0);
    frames(40);
    EXPECT_EQ(std::lround(u->skinroll), global.skinidreverse[WATERMELON]);
}

}  // namespace
