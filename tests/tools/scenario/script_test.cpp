#include "scenario/runner.hpp"
#include "scenario/script.hpp"

#include <gtest/gtest.h>

namespace {

using scenario::Verb;

TEST(ScenarioScript, ParsesEveryVerbWithItsDefaults) {
    const std::string text =
        "# comment\n"
        "\n"
        "1 press 10 20\n"
        "2 move 11 21 1\n"
        "3 release\n"
        "4 key down 37\n"
        "5 key up 37\n"
        "6 pad down 3\n"
        "7 axis leftx -0.5\n"
        "8 tilt 0.1 0.2 0.3\n"
        "9 reply 4 1 \"my name\"\r\n"
        "10 call formula_money_for_level 40 \"two words\"\n";
    scenario::ParseError err;
    auto events = scenario::parse_script(text, err);
    ASSERT_TRUE(events) << err.line << ": " << err.message;
    ASSERT_EQ(events->size(), 10u);
    const auto& e = *events;
    EXPECT_EQ(e[0].verb, Verb::press);
    EXPECT_EQ(e[0].numbers, (std::vector<double>{10, 20, 0}));  // pointer 0 by default
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].numbers, (std::vector<double>{11, 21, 1}));
    EXPECT_EQ(e[2].verb, Verb::release);
    EXPECT_EQ(e[2].numbers, std::vector<double>{0});
    EXPECT_EQ(e[3].verb, Verb::key_down);
    EXPECT_EQ(e[4].verb, Verb::key_up);
    EXPECT_EQ(e[5].verb, Verb::pad_down);
    EXPECT_EQ(e[6].name, "leftx");
    EXPECT_EQ(e[6].numbers, std::vector<double>{-0.5});
    EXPECT_EQ(e[7].numbers, (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(e[8].verb, Verb::reply);
    EXPECT_EQ(e[8].name, "my name");
    EXPECT_EQ(e[9].verb, Verb::call);
    EXPECT_EQ(e[9].frame, 10);
    EXPECT_EQ(e[9].name, "formula_money_for_level");
    ASSERT_EQ(e[9].args.size(), 2u);
    EXPECT_EQ(std::get<double>(e[9].args[0]), 40);
    EXPECT_EQ(std::get<std::string>(e[9].args[1]), "two words");
}

TEST(ScenarioScript, BadLinesReportTheirLineNumber) {
    struct Case {
        std::string text;
        int line;
    };
    const std::vector<Case> cases = {
        {"1 press 1 2\nx press 1 2\n", 2},        // frame is not a number
        {"1 jump 3\n", 1},                        // unknown verb
        {"1 press 1\n", 1},                       // too few arguments
        {"\n\n1 press 1 2 3 4\n", 3},             // too many
        {"1 key sideways 3\n", 1},                // neither down nor up
        {"1 axis wheel 1\n", 1},                  // unknown axis
        {"1 tilt 0 0 zero\n", 1},                 // not a number
        {"1 call \"unterminated\n", 1},
        {"-1 release\n", 1},                      // negative frame
        {"1.5 release\n", 1},                     // fractional frame
        {"1 call\n", 1},                          // no script name
        {"1 press 1 2 2\n", 1},                   // only pointers 0 and 1
        {"1 release 5\n", 1},
        {"1 pad down 14\n", 1},                   // buttons are 0..13
        {"1 pad up 2.5\n", 1},
    };
    for (const Case& c : cases) {
        scenario::ParseError err;
        EXPECT_FALSE(scenario::parse_script(c.text, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_FALSE(err.message.empty()) << c.text;
    }
}

TEST(ScenarioArgs, AcceptsTheDocumentedOptionsAndRefusesBadOnes) {
    std::string error;
    auto o = scenario::parse_args({"--data", "D", "--frames", "60", "--seed", "7", "--size", "1080x1920", "--platform",
                                   "ios", "--time", "2026-01-02 03:04:05", "--shot", "36:f.png", "--dump", "5:s.json",
                                   "--call", "save", "--setting", "timeHost=127.0.0.1"},
                                  error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->platform, "ios");
    EXPECT_TRUE(o->gl);  // a shot needs the GL backend
    ASSERT_EQ(o->shots.size(), 1u);
    EXPECT_EQ(o->shots[0].first, 36);
    EXPECT_EQ(o->dumps[0].second, "s.json");
    EXPECT_EQ(o->settings[0].second, "127.0.0.1");

    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--size", "1080"}, {"--platform", "amiga"},
        {"--time", "yesterday"}, {"--time", "2023-02-31 00:00:00"}, {"--shot", "f.png"}, {"--setting", "=x"}, {"--bogus", "1"}, {"stray"},
    };
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(scenario::parse_args(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(ScenarioScript, CallsPrintNameArgumentsAndResult) {
    rt::registry().add_script("test_add", +[](double a, double b) { return a + b; });
    rt::registry().add_script("test_greet", +[](const std::string& who) { return std::string("hi ") + who; });
    std::string error;
    bool ok = false;
    EXPECT_EQ(scenario::run_call(*scenario::parse_call("test_add 2 0.5", error), ok), "test_add(2, 0.5) = 2.5");
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenario::run_call(*scenario::parse_call("test_greet \"you\"", error), ok), "test_greet(\"you\") = \"hi you\"");
    scenario::run_call(*scenario::parse_call("no_such_script", error), ok);
    EXPECT_FALSE(ok);
}

}  // namespace
