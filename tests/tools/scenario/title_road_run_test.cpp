// The title intro of a launch in the ice-tunnel world: the road moves with the logo riding
// toward the camera, each step by the logo's last step.
#include "scenario/runner.hpp"
#include "tools/scenario/run_dir.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

TEST(ScenarioTitleRoad, TheTunnelRoadFollowsTheLogo) {
    RunDir d("title-road");
    d.write("s.json", R"({"introLevel": 0, "level": 35, "money": 600, "donat": 10})");
    std::vector<std::string> args = {"--data", (d.path / "data").string(), "--save", (d.path / "s.json").string(),
                                     "--platform", "android", "--frames", "400"};
    std::vector<int> frames;
    for (int f = 60; f <= 390; f += 30) frames.insert(frames.end(), {f, f + 1});
    for (int f : frames) args.insert(args.end(), {"--dump", d.dump(f)});
    ASSERT_EQ(scenario::run(args), 0);

    const auto first = d.frame(60);
    const auto world = static_cast<size_t>(first["globals"]["world"].get<double>());
    ASSERT_EQ(first["objects"]["oDrawObstacles"]["tunnel"][world].get<double>(), 1) << "level 35 lies in the tunnel world";
    int compared = 0;
    double moved = 0;
    for (size_t i = 0; i < frames.size(); i += 2) {
        const auto before = d.frame(frames[i]), now = d.frame(frames[i] + 1);
        if (!before["objects"].contains("oBRV") || !now["objects"].contains("oBRV") ||
            now["objects"]["oController"]["intro"].get<double>() <= 0)
            continue;
        // The controller's step runs before the logo's, so it takes the step the logo made last
        // frame: from last frame's previous depth to the depth the logo keeps as previous now.
        const double step = before["objects"]["oBRV"]["yp"].get<double>() - now["objects"]["oBRV"]["yp"].get<double>();
        EXPECT_NEAR(now["globals"]["fspeed"].get<double>(), step, 1e-9) << "frame " << frames[i] + 1;
        moved += std::abs(step);
        ++compared;
    }
    EXPECT_GT(compared, 3);
    EXPECT_GT(moved, 0) << "the logo rode toward the camera";
}
