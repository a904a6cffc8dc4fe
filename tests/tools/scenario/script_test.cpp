/*
 * Parses input scripts, command-line arguments and single calls straight through the scenario
 * functions, without going through scenario::run, and checks the values or the error text they
 * give back. A parse that succeeds yields events or options; one that fails yields an empty result
 * and fills the error the caller passed in. For calls the path is longer: a test script is added
 * to the shared registry, parse_call turns text into an event, and run_call matches that event
 * against the script's arguments before it runs and prints it. Parsing alone therefore says
 * nothing about whether a call suits its script.
 */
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
    // Both checks are ASSERTs because the code below dereferences events and indexes e[0] to e[9];
    // going on after a failure would read what is not there.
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
    // An axis line is split: the axis goes to name as text and only the value goes to numbers, so
    // the value is numbers[0] and not numbers[1].
    EXPECT_EQ(e[6].name, "leftx");
    EXPECT_EQ(e[6].numbers, std::vector<double>{-0.5});
    EXPECT_EQ(e[7].numbers, (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(e[8].verb, Verb::reply);
    EXPECT_EQ(e[8].name, "my name");
    EXPECT_EQ(e[9].verb, Verb::call);
    EXPECT_EQ(e[9].frame, 10);
    EXPECT_EQ(e[9].name, "formula_money_for_level");
    // Call arguments keep the kind they were written in: a bare 40 is held as a double and a
    // quoted text as a string with its blank. The script's own name is in name and is not counted
    // here.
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
        // Numbers outside the range of what they become.
        {"1e300 press 1 2\n", 1},
        {"1e16 release\n", 1},                    // past 2^53
        {"1 key down 1e300\n", 1},
        {"1 key down 2147483648\n", 1},
        {"1 key up -2147483649\n", 1},
        {"1 reply 1e300 2\n", 1},
        {"1 reply 0.5 2\n", 1},
    };
    for (const Case& c : cases) {
        // A new error for each case, so a line or message left by the case before cannot satisfy
        // the checks.
        scenario::ParseError err;
        EXPECT_FALSE(scenario::parse_script(c.text, err)) << c.text;
        EXPECT_EQ(err.line, c.line) << c.text;
        EXPECT_FALSE(err.message.empty()) << c.text;
    }
}

// Error messages show outside input escaped: no raw control byte reaches the terminal.
TEST(ScenarioScript, BadInputIsQuotedEscaped) {
    scenario::ParseError err;
    // ESC [2J would clear a terminal and \x07 would ring its bell; the message must show both as
    // readable text inside the quotes.
    EXPECT_FALSE(scenario::parse_script("1 jump\x1b[2J\x07\n", err));
    EXPECT_NE(err.message.find("'jump\\x1b[2J\\x07'"), std::string::npos) << err.message;
    struct Case { std::string in, out; };
    // \xc2\x9b stands apart from 31m because a C++ hex escape takes every hex digit that follows
    // it. Those two bytes are valid UTF-8 for U+009B, yet they come out escaped, so validity alone
    // does not let a character through. The overlong case is a three-byte spelling of '/', which
    // one byte can hold.
    const Case cases[] = {
        {"plain", "'plain'"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"\r\n\t\x7f", "'\\x0d\\x0a\\x09\\x7f'"},
        {"P\u00f6t \U0001F37F", "'P\u00f6t \U0001F37F'"},   // well-formed UTF-8 stays
        {"\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},                  // a C1 control (CSI) does not
        {"\xff\xc3", "'\\xff\\xc3'"},                        // no UTF-8 at all
        {"\xe0\x80\xaf", "'\\xe0\\x80\\xaf'"},            // overlong
    };
    for (const Case& c : cases) EXPECT_EQ(scenario::quote(c.in), c.out) << c.out;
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
    // The text is cut at the colon: 36:f.png gives frame 36 and the path f.png. Dumps are cut the
    // same way, and settings at the equals sign.
    EXPECT_EQ(o->shots[0].first, 36);
    EXPECT_EQ(o->dumps[0].second, "s.json");
    EXPECT_EQ(o->settings[0].second, "127.0.0.1");

    // Some numbers are picked to look fine once cut to 32 bits: 4294967312 is 2^32 + 16 and would
    // become a width of 16, and 4294969296 is 2^32 + 2000 and would become the year 2000. The last
    // case gives no --frames, so the default run already ends before frame 1.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "ten"}, {"--size", "1080"}, {"--platform", "amiga"},
        {"--time", "yesterday"}, {"--time", "2023-02-31 00:00:00"}, {"--shot", "f.png"}, {"--setting", "=x"}, {"--bogus", "1"}, {"stray"},
        // Sizes and dates are strict: no wrap-around, signs, blanks or extra digits.
        {"--size", "4294967312x100"}, {"--size", "+100x+200"}, {"--size", "100x 200"}, {"--size", "100x200x"},
        {"--size", "-100x200"}, {"--time", "4294969296-01-01 00:00:00"}, {"--time", "2026-1-02 03:04:05"},
        {"--time", "+2026-01-02 03:04:05"}, {"--time", "2026-01-02 03:04:05 "}, {"--time", "2026-01-02 24:00:00"},
        // An output frame the run never reaches.
        {"--frames", "60", "--shot", "61:f.png"}, {"--dump", "1:s.json"},
    };
    for (const auto& args : bad) {
        // The string is shared by all cases, so it is emptied first; otherwise an old message
        // would hide a refusal that gives none.
        error.clear();
        EXPECT_FALSE(scenario::parse_args(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(ScenarioScript, CallsPrintNameArgumentsAndResult) {
    // The plus turns the lambda into a plain function pointer, whose parameter types tell the
    // registry what arguments the script takes.
    rt::registry().add_script("test_add", +[](double a, double b) { return a + b; });
    rt::registry().add_script("test_greet", +[](const std::string& who) { return std::string("hi ") + who; });
    std::string error;
    bool ok = false;
    EXPECT_EQ(scenario::run_call(*scenario::parse_call("test_add 2 0.5", error), ok), "test_add(2, 0.5) = 2.5");
    EXPECT_TRUE(ok);
    EXPECT_EQ(scenario::run_call(*scenario::parse_call("test_greet \"you\"", error), ok), "test_greet(\"you\") = \"hi you\"");
    // An unknown name still parses, which is why the result can be dereferenced. ok was true after
    // an earlier call, so run_call has to set it to false itself.
    scenario::run_call(*scenario::parse_call("no_such_script", error), ok);
    EXPECT_FALSE(ok);
}

// Calls are checked against what the script takes: its inferred or declared arguments.
TEST(ScenarioScript, CallArgumentsMustSuitTheScript) {
    auto& reg = rt::registry();
    reg.add_script("test_add", +[](double a, double b) { return a + b; });
    // The 2.0 makes this a double product, so the largest int can be doubled to 4294967294 without
    // overflow.
    reg.add_script("test_twice", +[](int n) { return 2.0 * n; });
    reg.add_script("test_name", +[](const std::string& s) { return s + "!"; });
    reg.add_script("test_sum", {rt::text_arg(), rt::number_arg().optional(0.0).repeating()},
                   [](const std::vector<rt::Value>& a) -> rt::Value {
                       double t = 0;
                       for (size_t i = 1; i < a.size(); ++i) t += rt::value_number(a[i]);
                       return rt::value_text(a[0]) + "=" + rt::value_text(t);
                   });
    struct Case { const char* call; const char* result; };  // result null: refused
    const Case cases[] = {
        {"test_add 1 2", "test_add(1, 2) = 3"},
        {"test_add 1", nullptr},
        {"test_add 1 2 3", nullptr},
        {"test_add \"abc\" 1", nullptr},             // a text is no number
        {"test_twice 21", "test_twice(21) = 42"},
        {"test_twice 2147483647", "test_twice(2147483647) = 4294967294"},
        {"test_twice 2147483648", nullptr},          // beyond an int
        {"test_twice -2147483649", nullptr},
        {"test_name 5", "test_name(5) = \"5!\""},    // a number reads as its text
        {"test_name \"\xff\"", "test_name(\"\xef\xbf\xbd\") = \"\xef\xbf\xbd!\""},  // no UTF-8: shown replaced
        {"test_sum \"s\" 1 2 3", "test_sum(\"s\", 1, 2, 3) = \"s=6\""},
        {"test_sum \"s\"", "test_sum(\"s\") = \"s=0\""},  // a repeating one may be left out
        {"test_sum 5 1", nullptr},                   // the first must be a text
        {"test_sum \"s\" 1 \"x\"", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        auto ev = scenario::parse_call(c.call, error);
        // Even the calls that will be refused must parse: count, kind and range are checked later,
        // in run_call.
        ASSERT_TRUE(ev) << c.call;
        bool ok = false;
        std::string line = scenario::run_call(*ev, ok);
        EXPECT_EQ(ok, c.result != nullptr) << c.call << " -> " << line;
        if (c.result) EXPECT_EQ(line, c.result);
        else EXPECT_EQ(line.rfind("script '" + ev->name + "' takes (", 0), 0u) << line;
    }
    // An optional argument left out is filled in.
    reg.add_script("test_opt", {rt::number_arg(), rt::number_arg().optional(7.0)},
                   [](const std::vector<rt::Value>& a) -> rt::Value { return rt::value_number(a[1]); });
    std::string error;
    bool ok = false;
    // The default is put into the argument list before the script runs, so the script can read
    // a[1] unchecked and the printed call shows the 7. A repeating argument left out adds nothing:
    // test_sum "s" above prints only its text.
    EXPECT_EQ(scenario::run_call(*scenario::parse_call("test_opt 1", error), ok), "test_opt(1, 7) = 7");
    auto bad = scenario::parse_call("test_twice 1e300", error);
    EXPECT_EQ(scenario::check_call(*bad), "script 'test_twice' takes (whole number -2147483648..2147483647): argument 1 is 1e+300, not within -2147483648..2147483647");
}

}  // namespace
