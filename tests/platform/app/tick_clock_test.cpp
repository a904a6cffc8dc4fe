// The desktop loop's fixed 60 Hz ticks from real elapsed time.
#include "platform/app/app.hpp"

#include <gtest/gtest.h>

TEST(TickClock, RunsWholeTicksKeepsTheRemainderAndDropsLongStalls) {
    struct Case {
        std::vector<double> elapsed;  // real seconds between loop turns
        std::vector<int> ticks;       // ticks run at each turn
    };
    const double t = app::TICK_SECONDS;
    const std::vector<Case> cases = {
        {{t, t, t}, {1, 1, 1}},
        {{t * 0.5, t * 0.5, t * 0.5, t * 0.5}, {0, 1, 0, 1}},  // a 120 Hz display: every other turn
        {{t * 1.5, t * 1.5}, {1, 2}},                           // the remainder carries over
        {{t * 3.2}, {3}},
        {{2.0, t}, {4, 1}},       // a two-second stall: at most four, then back in step
        {{-1.0, t}, {0, 1}},      // a clock that went backwards adds nothing
    };
    for (const Case& c : cases) {
        app::TickClock clock;
        for (size_t i = 0; i < c.elapsed.size(); ++i)
            EXPECT_EQ(clock.advance(c.elapsed[i] + 1e-9), c.ticks[i]) << "case starting " << c.elapsed[0] << " turn " << i;
    }
}
