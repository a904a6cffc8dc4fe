// Every script a run can call declares the range of each argument, takes the ends of its
// ranges and refuses one step past them, the way it refuses a text where a number belongs.
#include "scenario/platform_glue.hpp"
#include "scenario/runner.hpp"
#include "scenario/script.hpp"

#include "run_dir.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The arguments that reach every declared argument of params with each number at one end
// of its range (texts as "x"); a repeating last argument is given once.
std::vector<rt::Value> at_ends(const rt::Params& params, bool high) {
    std::vector<rt::Value> args;
    for (const rt::Param& p : params) {
        if (p.type == rt::Param::number) args.push_back(high ? p.hi : p.lo);
        else args.push_back(std::string("x"));
    }
    return args;
}

// One step outside a range's end: the next whole number, or the next number a double holds.
double past(const rt::Param& p, bool high) {
    const double end = high ? p.hi : p.lo;
    if (p.whole) return high ? end + 1 : end - 1;
    return std::nextafter(end, high ? HUGE_VAL : -HUGE_VAL) + (high ? 1e-9 : -1e-9) * std::max(1.0, std::fabs(end));
}

// The game on the runner's platform from an empty data folder, 40 frames in.
void start_running_game(const RunDir& dir) {
    scenario::Options opt;
    opt.data_dir = (dir.path / "data").string();
    std::string error;
    ASSERT_TRUE(scenario::glue::start_platform(opt, error)) << error;
    scenario::glue::start_game();
    for (int f = 0; f < 40; ++f) scenario::glue::run_frame();
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override { scenario::register_scripts(); }
};

TEST_F(Registry, EveryScriptDeclaresTheRangeOfEachArgument) {
    const std::vector<std::string> missing = rt::registry().undeclared_scripts();
    std::string names;
    for (const std::string& m : missing) names += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "scripts without declared argument ranges (add them where the script is "
                                    "registered, see core/script_args.hpp):" << names;
    for (const std::string& name : rt::registry().script_names())
        for (const rt::Param& p : *rt::registry().script_params(name))
            if (p.type == rt::Param::number) {
                EXPECT_TRUE(std::isfinite(p.lo) && std::isfinite(p.hi) && p.lo <= p.hi) << name;
            }
}

TEST_F(Registry, EndsOfEachRangeAreTakenAndOneStepPastIsRefused) {
    for (const std::string& name : rt::registry().script_names()) {
        const rt::Params& params = *rt::registry().script_params(name);
        for (size_t i = 0; i < params.size(); ++i) {
            const rt::Param& p = params[i];
            if (p.type != rt::Param::number) continue;
            for (bool high : {false, true}) {
                scenario::Event ev;
                ev.verb = scenario::Verb::call;
                ev.name = name;
                ev.args = at_ends(params, high);
                EXPECT_EQ(scenario::check_call(ev), "") << name << " at its " << (high ? "high" : "low") << " ends";
                ev.args = at_ends(params, high);
                ev.args[i] = past(p, high);
                const std::string why = scenario::check_call(ev);
                EXPECT_NE(why.find("argument " + std::to_string(i + 1) + " is "), std::string::npos) << name << ": " << why;
                EXPECT_NE(why.find("not within"), std::string::npos) << name << ": " << why;
            }
        }
    }
}

// In a running game every script survives the ends of its ranges: no count creates more
// than the game holds, no index reaches past its table.
TEST_F(Registry, EveryScriptRunsAtTheEndsOfItsRanges) {
    RunDir dir("registry");
    ASSERT_NO_FATAL_FAILURE(start_running_game(dir));
    for (bool high : {false, true})
        for (const std::string& name : rt::registry().script_names()) {
            SCOPED_TRACE(name + (high ? " high" : " low"));
            scenario::Event ev;
            ev.verb = scenario::Verb::call;
            ev.name = name;
            ev.args = at_ends(*rt::registry().script_params(name), high);
            bool ok = false;
            scenario::run_call(ev, ok);
            EXPECT_TRUE(ok);
            scenario::glue::run_frame();
        }
    for (int f = 0; f < 10; ++f) scenario::glue::run_frame();
    scenario::glue::stop_platform();
}

// Where a game number becomes an index, a count, a sound or an id, a number far beyond any
// integer or no number at all is taken safely (the sanitizer build stops on an undefined
// conversion). The scripts are called as a caller inside the game would, without the
// range check of a call from outside.
TEST_F(Registry, NumbersBeyondAnyIntegerBecomeSafeIndices) {
    RunDir dir("registry-numbers");
    ASSERT_NO_FATAL_FAILURE(start_running_game(dir));
    struct Case { const char* script; std::vector<rt::Value> args; size_t at; };  // at: the argument varied
    const Case cases[] = {
        {"devbutt", {0.0}, 0},
        {"cast", {0.0, 0.0}, 1},
        {"dialog_tokens", {0.0, 0.0}, 0},
        {"change_world", {0.0}, 0},
        {"scene_world", {0.0}, 0},
        {"poof_effect", {0.0, 500.0, 0.0, 10.0, 3.0, 0.0}, 4},
        {"play_nice_sound", {0.0, 0.0, 0.0}, 0},
        {"inst", {0.0, std::string("x")}, 0},
        {"spawn_stack", {10.0, 1.0, -1.0, 1.0, 0.0, 0.5}, 0},  // the spawner makes its kind at its step
    };
    for (double v : {1e300, -1e300, std::nan("")})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.script) + " " + std::to_string(v));
            std::vector<rt::Value> args = c.args;
            args[c.at] = v;
            const rt::Script* fn = rt::registry().script(c.script);
            ASSERT_NE(fn, nullptr);
            (*fn)(args);
            scenario::glue::run_frame();
        }
    // A pointer event far off the screen.
    scenario::Event press;
    press.verb = scenario::Verb::press;
    press.numbers = {1e300, -1e300, 0};
    scenario::glue::apply_input(press);
    for (int f = 0; f < 5; ++f) scenario::glue::run_frame();
    scenario::glue::stop_platform();
}

}  // namespace
