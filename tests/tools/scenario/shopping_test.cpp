// The autopilot's shopping rule: survival, then damage, then the shield, the laser and the
// brainform, then the rest; the cheapest within a rank; an offer nearly affordable is saved
// for; the popcorn exchange covers a pot adding hit points that the golden corn can pay for.
#include "scenario/shopping.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sh = scenario::shopping;

namespace {

sh::Offer pot(int id, double price, double hp, bool golden = false) {
    return {sh::Kind::pot, id, 1, price, golden, hp};
}
sh::Offer up(int id, double level, double price) { return {sh::Kind::upgrade, id, level, price, false, 0}; }

std::string pick(double popcorn, double corn, const std::vector<sh::Offer>& offers) {
    auto o = sh::choose(popcorn, corn, offers);
    return o ? sh::name(*o) : "none";
}

}  // namespace

TEST(ShoppingRule, ChoosesByRankThenPriceAndSavesForWhatIsNearlyAffordable) {
    const std::vector<sh::Offer> lab = {up(sh::GUN, 3, 870), up(sh::HOMING, 2, 590), up(sh::MAGNET, 1, 200),
                                        up(sh::SHIELD, 2, 2400), up(sh::LASER, 2, 11000)};
    struct Row {
        const char* what;
        double popcorn, corn;
        std::vector<sh::Offer> offers;
        const char* expected;
    };
    const Row rows[] = {
        {"damage before the rest, the cheaper first", 1000, 0, lab, "homing 2"},
        {"the gun when the homing corn is maxed", 1000, 0, {up(sh::GUN, 3, 870), up(sh::MAGNET, 1, 200)}, "gun 3"},
        {"saving for damage within twice the balance", 400, 0, lab, "none"},
        {"the rest when damage is far off", 250, 0,
         {up(sh::GUN, 9, 5000), up(sh::MAGNET, 1, 200)}, "magnet 1"},
        {"a pot adding hit points first", 2000, 0, {pot(2, 1600, 2), up(sh::HOMING, 2, 590)}, "pot 2"},
        {"saving for that pot", 1000, 0, {pot(2, 1600, 2), up(sh::HOMING, 2, 590)}, "none"},
        {"a pot adding nothing is never bought", 5000, 0, {pot(3, 100, 0)}, "none"},
        {"a golden pot on golden corn, whatever the popcorn", 0, 250, {pot(7, 200, 3, true), up(sh::GUN, 3, 870)},
         "pot 7"},
        {"golden corn short: on to popcorn", 1000, 50, {pot(7, 200, 3, true), up(sh::GUN, 3, 870)}, "gun 3"},
        {"the shield before the laser", 3000, 0, {up(sh::SHIELD, 2, 2400), up(sh::LASER, 2, 2000)}, "shield 2"},
        {"the laser before the brainform", 3000, 0, {up(sh::BRAINFORM, 1, 1000), up(sh::LASER, 2, 2000)}, "laser 2"},
        {"nothing offered", 1e6, 1e6, {}, "none"},
    };
    for (const Row& r : rows) EXPECT_EQ(pick(r.popcorn, r.corn, r.offers), r.expected) << r.what;
}

TEST(ShoppingRule, TheExchangeCoversAPotTheGoldenCornPaysFor) {
    // One golden corn buys 20 popcorn.
    auto cost = [](double missing) { return missing / 20; };
    auto ex = [&](double popcorn, double corn, const std::vector<sh::Offer>& offers) {
        auto o = sh::choose_exchange(popcorn, corn, offers, +cost);
        return o ? sh::name(*o) : std::string("none");
    };
    EXPECT_EQ(ex(500, 100, {pot(2, 1600, 2), pot(4, 1700, 3), up(sh::HOMING, 2, 590)}), "pot 2");  // 55 corn
    EXPECT_EQ(ex(500, 50, {pot(2, 1600, 2)}), "none");                                  // 55 corn needed
    EXPECT_EQ(ex(500, 1000, {up(sh::GUN, 3, 870), up(sh::SHIELD, 2, 2400)}), "none");   // not for upgrades
    EXPECT_EQ(ex(500, 1000, {pot(3, 1000, 0)}), "none");                                // nor a pot adding nothing
    EXPECT_EQ(ex(2000, 1000, {pot(2, 1600, 2)}), "none");                               // affordable already
}
