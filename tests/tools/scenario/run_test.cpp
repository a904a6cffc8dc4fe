// The runner end to end on the null backend: start-up runs through the splash into the
// controller, the dump is valid JSON and the log carries the start-up line.
#include "scenario/runner.hpp"
#include "support/test_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(ScenarioRun, SixtyFramesReachTheControllerAndLogTheStartUp) {
    fs::path dir = fs::temp_directory_path() / ("brv-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path dump = dir / "s.json", data = dir / "data";
    fs::create_directories(dir);
    ASSERT_EQ(scenario::run({"--frames", "60", "--data", data.string(), "--dump", "60:" + dump.string(), "--time",
                             "2026-03-04 05:06:07"}),
              0);
    auto state = nlohmann::json::parse(read_file_text(dump));
    EXPECT_EQ(state["frame"], 60);
    EXPECT_EQ(state["instances"]["oController"], 1);
    EXPECT_EQ(state["instances"]["oSplashScreen"], 0);
    std::string log = read_file_text(data / "log.txt");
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

// Hostile or mistaken input ends the run with a clear error and exit status 2 before
// anything runs, or as soon as an output cannot be written.
TEST(ScenarioRun, ProbesGiveAClearErrorAndExit2) {
    fs::path dir = fs::temp_directory_path() / ("brv-probe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    auto put = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    const std::string big = put("big.txt", "");
    fs::resize_file(big, scenario::MAX_INPUT_BYTES + 1);
    const std::string late = put("late.txt", "1 press 1 2\n11 release\n");
    const std::string few = put("few.txt", "1 call roman\n");
    const std::string unknown = put("unknown.txt", "1 call roman 4\n500 call no_such_script 1\n");
    const std::string data = (dir / "data").string();
    struct Case { std::vector<std::string> args; const char* says; };
    const Case cases[] = {
        {{"--input", (dir / "folder").string()}, "not a readable regular file"},
        {{"--input", "/dev/zero"}, "not a readable regular file"},
        {{"--input", big}, "larger than 4194304 bytes"},
        {{"--frames", "10", "--input", late}, "late.txt':2: frame 11 is after the last frame"},
        {{"--frames", "5", "--dump", "5:" + (dir / "no" / "s.json").string()}, "cannot write"},
        {{"--call", "formula_money_for_level \"abc\""}, "script 'formula_money_for_level' takes (number -1000..1000)"},
        {{"--call", "formula_money_for_level 1 2"}, "takes (number -1000..1000): 2 arguments given"},
        {{"--frames", "2", "--input", few}, "few.txt':1: script 'roman' takes (number -1e+15..1e+15): 0 arguments given"},
        // Counts and indices past what the game holds are refused like a wrong type.
        {{"--call", "spawn_stack -1 1 0 0 0 1"}, "argument 1 is -1, not within 10..22"},
        {{"--call", "create_popcorn 1000000000 0 0 0"}, "argument 1 is 1000000000, not within 0..1000"},
        // A script that does not exist fails the run before its first frame.
        {{"--frames", "600", "--input", unknown}, "unknown.txt':2: unknown script 'no_such_script'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data", data});
        fs::remove_all(data);
        testing::internal::CaptureStderr();
        const int status = scenario::run(args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << args[1];
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        if (std::string(c.says).find("unknown script") != std::string::npos) {
            EXPECT_FALSE(fs::exists(fs::path(data) / "log.txt")) << "the game started";
        }
    }
    // Huge numbers to a script taking a number are no longer undefined: roman gives digits.
    testing::internal::CaptureStdout();
    EXPECT_EQ(scenario::run({"--data", data, "--call", "roman -2147483649"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("= \"-2147483649\""), std::string::npos);
    fs::remove_all(dir);
}
