// Popcorn charges in a real run: the hero has stepped for seconds (its corned timer long
// below 0) when ten pieces burst at it; they fill the shield and laser charges, unless the
// hero is corned at the pickup.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

struct Charges {
    double shield, laser, disrupted;
};
Charges charges_at(const RunDir& d, int f) {
    const nlohmann::json frame = d.frame(f);
    const auto& h = frame["objects"]["oHero"];
    return {h["shieldcharge"].get<double>(), h["lasercharge"].get<double>(), h["disrupted"].get<double>()};
}

// A level-8 run started at 300; the burst at 600 lands on the hero within half a second.
void run_level_8(RunDir& d, const std::string& extra) {
    d.write("s.json", R"({"introLevel": 0, "level": 8, "money": 600, "donat": 10, "upgrades": [5, 5, 5, 3, 3, 3, 0]})");
    const std::string script = "300 call play_button\n" + extra + "600 call create_popcorn 10 0 150 60\n";
    const auto input = d.write("in.txt", script);
    ASSERT_EQ(scenario::run({"--data", (d.path / "data").string(), "--save", (d.path / "s.json").string(), "--platform",
                             "android", "--frames", "700", "--input", input.string(), "--dump", d.dump(599), "--dump",
                             d.dump(700)}),
              0);
}

}  // namespace

TEST(ScenarioCharges, TenPiecesChargeTheShieldAndTheLaser) {
    RunDir d("charges");
    run_level_8(d, "");
    const Charges before = charges_at(d, 599), after = charges_at(d, 700);
    EXPECT_LT(before.disrupted, 0);  // the timer of a hero that was never corned has run below 0
    // A piece gives 0.01 of the shield and 0.0125 of the laser; the road's own kills may add more.
    EXPECT_GE(after.shield - before.shield, 0.1 - 1e-9);
    EXPECT_GE(after.laser - before.laser, 0.125 - 1e-9);
}

TEST(ScenarioCharges, ACornedHeroTakesNoCharge) {
    RunDir d("charges-corned");
    run_level_8(d, "599 call inst_set oHero disrupted 100\n");
    const Charges before = charges_at(d, 599), after = charges_at(d, 700);
    EXPECT_GT(after.disrupted, 0);
    EXPECT_EQ(after.shield, before.shield);
    EXPECT_EQ(after.laser, before.laser);
}
