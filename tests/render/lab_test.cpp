// The lab's monitor presses and purchases, driven through draw_lab with the press test
// replaced by one that reports which rectangle of the screen frame is "pressed".

#include "render_fixture.hpp"

#include "core/tables.hpp"
#include "core/text/format.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "platform/io/files.hpp"
#include "render/backdrop.hpp"
#include "render/lab.hpp"

#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// A rectangle of the screen frame, as the lab hands it to the press test.
struct Rect {
    double x, y, w, h;
    // Compares with a small tolerance because the thirds are fractions such as 94.0 / 3, and the
    // lab may reach the same position by a different calculation with another last bit.
    bool operator==(const Rect& o) const {
        return std::abs(x - o.x) < 1e-9 && std::abs(y - o.y) < 1e-9 && std::abs(w - o.w) < 1e-9 &&
               std::abs(h - o.h) < 1e-9;
    }
};
// The frame spans -47 to 47, so each choice is about 31.33 wide and they start at -47, -15.67 and
// 15.67.
constexpr Rect THIRD[3] = {{-47, -23.5, 94.0 / 3, 47}, {-47 + 94.0 / 3, -23.5, 94.0 / 3, 47},
                           {-47 + 188.0 / 3, -23.5, 94.0 / 3, 47}};
// BUY covers y from -1.75 to 8.25 and BACK starts at 10, so the two never overlap. NONE has no
// size and stands for a frame without a press.
constexpr Rect BUY{11.75, -1.75, 32, 10}, BACK{11.75, 10, 32, 10}, NONE{0, 0, 0, 0};

class LabTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's save
        // files. Leftovers are removed first, because a later test takes the existence of a file
        // as proof of a save.
        data = std::filesystem::temp_directory_path() / ("lab_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        io::set_data_dir(data.string());
        ui = menu();
        ui->page = PAGE_LAB;
        ui->pagef[PAGE_LAB] = ui->pagefc[PAGE_LAB] = 1;
        hero = rt::first<oHero>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hero
        // without checking it again.
        ASSERT_NE(hero, nullptr);
        init_upgrades();
        init_mates();
        init_roman();
        global.SECURE_UPGRADES.assign(7, 0);
        global.SECURE_MATES.assign(2, 1);
        global.TEXT[174] = "SHIELD";
        global.soundsGain = 1;
        global.FT = 1.0 / 60;
        // The hook reads the member at the time of the call, so a test only has to change pressed
        // to move the press. A rectangle that differs from it in position or size reports 0.
        hooks().ui.button_pressed_3d = [this](double x, double y, double w, double h) {
            return pressed == Rect{x, y, w, h} ? 1.0 : 0.0;
        };
    }
    void TearDown() override {
        RenderTest::TearDown();
        std::filesystem::remove_all(data);
    }
    // One lab frame with the given rectangle pressed; the sounds that started in it.
    std::multiset<int> press(Rect r) {
        std::set<audio::Voice> before;
        for (const auto& v : audio::voices()) before.insert(v.voice);
        pressed = r;
        draw_lab(1, 1);
        pressed = NONE;
        std::multiset<int> started;
        for (const auto& v : audio::voices())
            if (!before.count(v.voice)) started.insert(v.sound);
        return started;
    }
    int mates() { return rt::count<oMate>(); }

    std::filesystem::path data;
    oUIState* ui = nullptr;
    oHero* hero = nullptr;
    Rect pressed = NONE;
};

const std::multiset<int> NO_SOUND{};

TEST_F(LabTest, MonitorPresses) {
    // The prices of level 2 come from the game's own tables, so the rows stay right when a price
    // changes. They apply to a player who owns level 1.
    const double shield2 = upgrade_cost(4, 2), mate_next = mate_price(0, 2);
    // One row is a starting state, one frame and the state after it. The rows are filled by
    // position, so a new field must be added to each of them in the same place. In "short of
    // popcorn", 100 is held: the level stays at 1, no money is taken, pbm becomes 1 and the amount
    // asked for is shield2 - 100.
    struct Case {
        const char* name;
        double spage;
        Rect target;
        double normalUi, noise, level, money, owned, trigger;
        double upgraderoll = 4;  // centred upgrade (SHIELD unless said)
        // expected
        double spage_after, mate_after, owned_after, money_after, pbm, buyAmount, trigger_after;
        std::multiset<int> sounds;
    } cases[] = {
        {"UPGRADES opens the upgrade screen", 0, THIRD[0], 1, 0, 14, 5000, 1, 0, 4, 1, 0, 1, 5000, 0, 1, 0, {120}},
        {"HOMIES opens the mate screen with a mate", 0, THIRD[1], 1, 0, 14, 5000, 1, 0, 4, 2, 1, 1, 5000, 0, 1, 0, {120}},
        {"HOMIES below the first mate's level is refused", 0, THIRD[1], 1, 0, 8, 5000, 1, 0, 4, 0, 0, 1, 5000, 0, 1, 0, {94}},
        {"the third choice is always refused", 0, THIRD[2], 1, 0, 40, 5000, 1, 0, 4, 0, 0, 1, 5000, 0, 1, 0, {94}},
        {"no press while a modal is up", 0, THIRD[0], 0, 0, 14, 5000, 1, 0, 4, 0, 0, 1, 5000, 0, 1, 0, {}},
        {"no press during the static", 0, THIRD[0], 1, 0.1, 14, 5000, 1, 0, 4, 0, 0, 1, 5000, 0, 1, 0, {}},
        {"BUY pays the next level", 1, BUY, 1, 0, 14, 5000, 1, 0, 4, 1, 0, 2, 5000 - shield2, 0, 1, 0, {103}},
        {"a balance equal to the price buys", 1, BUY, 1, 0, 14, shield2, 1, 0, 4, 1, 0, 2, 0, 0, 1, 0, {103}},
        {"the exchange's repeat buys without a press", 1, NONE, 1, 0, 14, 5000, 1, 1, 4, 1, 0, 2, 5000 - shield2, 0, 1, 0, {103}},
        {"short of popcorn: the exchange for the missing amount", 1, BUY, 1, 0, 14, 100, 1, 0, 4, 1, 0, 1, 100, 1,
         shield2 - 100, 0, {94}},
        {"at the max level nothing happens", 1, BUY, 1, 0, 14, 1e9, upgrade_max_level(4), 0, 4, 1, 0,
         upgrade_max_level(4), 1e9, 0, 1, 0, {}},
        {"the brainform at level 15 keeps its repeat", 1, BUY, 1, 0, 15, 1e9, 0, 1, 6, 1, 0, 0, 1e9, 0, 1, 1, {}},
        {"BACK from the upgrade screen", 1, BACK, 1, 0, 14, 5000, 1, 0, 4, 0, 0, 1, 5000, 0, 1, 0, {120, 99}},
        {"a mate level", 2, BUY, 1, 0, 14, 1e6, 1, 0, 4, 2, 0, 2, 1e6 - mate_next, 0, 1, 0, {103}},
        {"BACK from the mate screen", 2, BACK, 1, 0, 14, 5000, 1, 0, 4, 0, 0, 1, 5000, 0, 1, 0, {120}},
    };
    // The rows share one fixture, so each input is written again for each row; a balance or page
    // left by the previous row would otherwise change the outcome.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c->spage = k.spage;
        c->level = k.level;
        bg->screenNoise = k.noise;
        ui->normalUi = k.normalUi;
        ui->triggerBuyButton = k.trigger;
        ui->upgraderoll = k.upgraderoll;
        ui->pbm = 0;
        ui->popcornBuyAmount = 1;
        global.SECURE_MONEY = k.money;
        const int u = static_cast<int>(k.upgraderoll);
        global.SECURE_UPGRADES.assign(7, 0);
        global.SECURE_MATES.assign(2, 1);
        // The owned column means the first mate's level on the mate screen and the centred
        // upgrade's level elsewhere. The check after the press makes the same choice.
        if (k.spage == 2) global.SECURE_MATES[0] = k.owned;
        else global.SECURE_UPGRADES[u] = k.owned;
        const std::multiset<int> sounds = press(k.target);
        EXPECT_EQ(c->spage, k.spage_after);
        EXPECT_EQ(mates(), k.mate_after);
        EXPECT_EQ(k.spage == 2 ? global.SECURE_MATES[0] : global.SECURE_UPGRADES[u], k.owned_after);
        EXPECT_DOUBLE_EQ(global.SECURE_MONEY, k.money_after);
        EXPECT_EQ(ui->pbm, k.pbm);
        EXPECT_DOUBLE_EQ(ui->popcornBuyAmount, k.buyAmount);
        EXPECT_EQ(ui->triggerBuyButton, k.trigger_after);
        EXPECT_EQ(sounds, k.sounds);
        // Each row starts without a lab mate and with the hero dressed.
        rt::for_each<oMate>([](oMate& m) { rt::destroy(&m); });
        // The id is cleared along with the mate, so the next row doesn't start with the id of a
        // destroyed instance.
        c->labMate = -1;
        hero->drawPot = hero->drawJet = 1;
    }
}

TEST_F(LabTest, APurchaseLogsTheBalanceBeforePayingThenSavesBadgesAndArmsTheHero) {
    c->spage = 1;
    c->level = 14;
    ui->upgraderoll = 4;
    global.SECURE_UPGRADES[4] = 1;
    global.SECURE_MONEY = 10000;
    // 125.7 s must be logged as 02:05: two minutes, five seconds, with the fraction dropped.
    global.totalTime = 125.7;
    global.devLogList.clear();
    // A marker value that shows later whether the purchase has reached the hero yet.
    hero->shieldur = -1;
    std::vector<std::string> order;
    // The menu update serves as a probe in the middle of the purchase. When it runs, the save file
    // must already exist and the hero must still hold the marker. Each call adds two entries, so
    // the comparison below also proves that it ran exactly once.
    hooks().ui.update_menu_avaliable = [&] {
        order.push_back(std::filesystem::exists(data / "WAKEUP") ? "saved" : "unsaved");
        order.push_back(hero->shieldur == -1 ? "hero waits" : "hero armed");
    };
    ui->popcornf = 0.8;
    press(BUY);
    // The full sequence is save, menu update, then hero; the hero's new value is checked only
    // after the press has returned.
    EXPECT_EQ(order, (std::vector<std::string>{"saved", "hero waits"}));
    EXPECT_EQ(hero->shieldur, upgrade_value(4, 2)) << "the hero takes the new level at once";
    // The mirrored phase is 1 - 0.8 = 0.2.
    EXPECT_NEAR(ui->popcornf, 0.2, 1e-12) << "the counter's bump restarts at its mirrored phase";
    ASSERT_FALSE(global.devLogList.empty());
    // The logged 10000 is the balance before the price was taken, and the 2 is the level just
    // bought.
    EXPECT_NE(global.devLogList.back().find("SHIELD 2 bought at 02:05 Money: 10000"), std::string::npos)
        << global.devLogList.back();
}

TEST_F(LabTest, TheLabMateIsDressedHeldAndGoneAfterBack) {
    c->level = 14;
    ui->mateSelected = 0;
    global.dialogVoiceMale = {94};  // the first mate's phrases
    press(THIRD[1]);
    // labMate holds the instance id as a plain number, with -1 for no mate, so it has to be
    // converted before the lookup.
    auto* mate = rt::cast<oMate>(rt::runtime().find(static_cast<rt::InstanceId>(c->labMate)));
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(hero->drawPot, 0);
    EXPECT_EQ(hero->drawJet, 0);
    EXPECT_EQ(hero->hat, -1);
    EXPECT_EQ(mate->character_id, mate_row(0).character);
    // One frame takes 2 / 60 off the starting 1, leaving about 0.967. At that rate the shake is
    // over in half a second, far inside the five seconds run below.
    EXPECT_NEAR(mate->rolljiggle, 1 - 2 * global.FT, 1e-9) << "it shakes, settling from its first frame";
    EXPECT_GE(mate->mouthsnd, 0) << "it says one of its phrases";
    // Five seconds on the mate screen: the mate stays, its shake has settled.
    running_clock();
    for (int i = 0; i < 300; ++i) {
        rt::runtime().run_logic_phases();
        global.FT = 1.0 / 60;  // the controller's clock reads real time; the lab's frame is a tick
        draw_lab(1, 1);
    }
    // Looked up again because the old pointer would dangle if the mate had been destroyed during
    // those steps.
    mate = rt::cast<oMate>(rt::runtime().find(static_cast<rt::InstanceId>(c->labMate)));
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(c->spage, 2);
    EXPECT_EQ(mate->rolljiggle, 0);
    // Static or an open modal blocks presses, so both are ruled out before BACK is tried.
    bg->screenNoise = 0;
    ui->normalUi = 1;
    press(BACK);
    EXPECT_EQ(c->labMate, -1);
    EXPECT_EQ(mates(), 0);
    EXPECT_EQ(hero->drawPot, 1);
    // The hat was set to -1 for the mate screen, so it has to be restored from the hero's skin.
    EXPECT_EQ(hero->hat, skin_value(hero->skin, SKIN_HAT));
}

TEST_F(LabTest, TheGlassRowStaysOnTheSpriteAtBothEndsOfTheSway) {
    // The rows follow g = (a3 - 270) / 45 + 1, with 32 rows to each unit of g. For a3 = 297, g is
    // 1.6 and g * 32 = 51.2: row 51, and the remaining 0.2 of a row becomes a shift of 0.2 * 23.5
    // / 32, about 0.147. At both clamps the shift is 0.
    struct Case {
        double a3;
        int row;
        double offset;
    } cases[] = {
        {270 - 45 - 2.25, 0, 0},                // g = -0.05: clamped at the top, no shift
        {270, 32, 0},                           // g = 1
        {270 + 45 * 0.6 / 32, 32, 0.6 * 23.5 / 32},  // a sub-row tilt shifts by a fraction of a row
        {270 + 27, 51, 0.2 * 23.5 / 32},        // g = 1.6: inside a 128-row glass
        {270 + 45 * 2, 64, 0},                  // past the bottom: clamped to height - 64
    };
    for (const Case& k : cases) {
        const LabGlass g = lab_glass(k.a3, 128);
        EXPECT_EQ(g.row, k.row) << k.a3;
        EXPECT_NEAR(g.offset, k.offset, 1e-9) << k.a3;
    }
    // Over the sway's whole range the glass never reads past its rows.
    for (double gt = 0; gt < 2000; gt += 7) {
        const LabGlass g = lab_glass(lab_arm(1, gt).a3, 128);
        EXPECT_GE(g.row, 0);
        EXPECT_LE(g.row, 64);
    }
}

}  // namespace
