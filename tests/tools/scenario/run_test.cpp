// The runner end to end on the null backend: start-up runs through the splash into the
// controller, the dump is valid JSON and the log carries the start-up line.
#include "scenario/runner.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
std::string read_all(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
}  // namespace

TEST(ScenarioRun, SixtyFramesReachTheControllerAndLogTheStartUp) {
    fs::path dir = fs::temp_directory_path() / ("brv-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path dump = dir / "s.json", data = dir / "data";
    fs::create_directories(dir);
    ASSERT_EQ(scenario::run({"--frames", "60", "--data", data.string(), "--dump", "60:" + dump.string(), "--time",
                             "2026-03-04 05:06:07"}),
              0);
    auto state = nlohmann::json::parse(read_all(dump));
    EXPECT_EQ(state["frame"], 60);
    EXPECT_EQ(state["instances"]["oController"], 1);
    EXPECT_EQ(state["instances"]["oSplashScreen"], 0);
    std::string log = read_all(data / "log.txt");
    // "[dd.mm.yyyy hh:mm:ss:micro]" stamps from the fixed clock.
    EXPECT_NE(log.find("[04.03.2026 05:06:07:"), std::string::npos) << log.substr(0, 200);
    EXPECT_NE(log.find("Initialization complete in "), std::string::npos);
    EXPECT_NE(log.find(" v1.0.58"), std::string::npos);
    fs::remove_all(dir);
}

TEST(ScenarioRun, BadArgumentsAndScriptsExitNonZero) {
    EXPECT_NE(scenario::run({"--frames", "ten"}), 0);
    EXPECT_NE(scenario::run({"--input", "/nonexistent/script.txt"}), 0);
    EXPECT_NE(scenario::run({"--frames", "1", "--setting", "noSuchSetting=1"}), 0);
}
