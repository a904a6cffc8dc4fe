// The daily reminders: the bodies by cleared worlds and language, the fire times on the
// device clock, the re-planning's pace frame by frame (the reminders of the last plan stay
// pending throughout, and only the notifications of elsewhere are cancelled), and the push
// events' branches.
#include "fixture.hpp"

#include "core/tables.hpp"
#include "core/text/language.hpp"
#include "platform/runtime/async.hpp"
#include "platform/sys/random.hpp"
#include "services/reminders.hpp"

#include <set>

namespace nt = kits::notifications;

namespace {

const char* const MEGAPHONE = "\U0001F4E3";
// In the order of the world numbers, because body_of pairs entry k with the emoji of world k.
const char* const WORLD_NAMES[6] = {"Greece", "Texas", "Tokyo", "Tunnel", "South Pole", "Desktop"};
const char* const CALL_TO_ARMS = "Ancient Greece needs you to stop the invasion!";

// Gives every test English texts, filled emoji and world tables and a clock that stands still, so
// that bodies and fire times can be compared exactly.
class Reminders : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        set_language_english();
        init_emoji();
        init_worlds();
        global.introLevel = 0;
        // Late March, so that a plan of seven days runs over the end of the month.
        sys::set_fixed_time(sys::date_create_datetime(2026, 3, 28, 21, 30, 0));
    }
    // The clock is released before the base class cleans up, so the fixed time does not leak into
    // the tests that follow.
    void TearDown() override {
        sys::release_fixed_time();
        ServicesTest::TearDown();
    }
    // The English body of cleared world k.
    static std::string body_of(int k) {
        return global.worldEmoji[static_cast<size_t>(k)] + " " + WORLD_NAMES[k] + " has a challenge for you! " + MEGAPHONE;
    }
    // The planner's own reminders are told from the rest by their data text "Daily". Everything
    // else that is pending counts as coming from elsewhere.
    static std::vector<nt::Notification> daily() {
        std::vector<nt::Notification> out;
        for (const auto& n : nt::pending())
            if (n.data == "Daily") out.push_back(n);
        return out;
    }
    static int pending_elsewhere() { return static_cast<int>(nt::pending().size() - daily().size()); }
    // A frame, with the re-planning step of the run controller's step.
    void step(oController& c) {
        frame();
        reminders_step(c);
    }
};

TEST_F(Reminders, BodiesNameOnlyClearedWorldsEachDrawnAnew) {
    // Ten levels make a world, and a world is cleared once the level after its last one is
    // reached. Level 20 gives (20 - 1) / 10 = 1 in whole numbers, level 21 gives 2. Level 90 would
    // give 8 and is held at the 6 worlds there are. In the intro level the count is 0 whatever the
    // level, here 25.
    struct Case {
        const char* name;
        double level, intro;
        int worlds;  // cleared worlds the bodies draw from; 0: the call to arms
    } cases[] = {
        {"intro level", 25, 1, 0}, {"level 10", 10, 0, 0}, {"level 11", 11, 0, 1}, {"level 20", 20, 0, 1},
        {"level 21", 21, 0, 2},    {"level 40", 40, 0, 3}, {"level 50", 50, 0, 4},
        {"a developer level 90: no more worlds than there are", 90, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        global.SECURE_LEVEL = c.level;
        global.introLevel = c.intro;
        std::set<std::string> allowed, seen;
        for (int k = 0; k < c.worlds; ++k) allowed.insert(body_of(k));
        if (c.worlds == 0) allowed.insert(CALL_TO_ARMS);
        // 30 seeds with 7 bodies each are 210 draws, plenty for each of up to six worlds to turn
        // up. The seeds are fixed, so the outcome is the same in every run.
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            sys::random_set_seed(seed);
            // Empties the pending list, so that the seven counted below belong to this seed's
            // plan.
            nt::reset();
            setup_new_local_push();
            const auto plan = nt::pending();
            ASSERT_EQ(plan.size(), 7u);
            for (const auto& n : plan) {
                EXPECT_TRUE(allowed.count(n.body)) << n.body;
                seen.insert(n.body);
            }
        }
        // Equality works both ways: no body outside the allowed ones, and none of the allowed ones
        // missing.
        EXPECT_EQ(seen, allowed) << "every cleared world turns up";
    }
}

TEST_F(Reminders, TheWorldZeroBodyAndTheSpanishOne) {
    EXPECT_EQ(reminder_body(0), "\U0001F3DB Greece has a challenge for you! \U0001F4E3");
    // The same world gives another text after the switch, so the language is read when the body is
    // made.
    set_language_spanish();
    EXPECT_EQ(reminder_body(0), "\U0001F3DB \u00A1Grecia tiene un desaf\u00EDo para ti! \U0001F4E3");
}

TEST_F(Reminders, SevenDaysAtTheTimeOfPlanningAcrossTheMonthsEnd) {
    global.SECURE_LEVEL = 5;
    setup_new_local_push();
    const auto plan = nt::pending();
    ASSERT_EQ(plan.size(), 7u);
    // The day of planning, 28 March, gets no reminder. The first comes one day later and the
    // seventh on 4 April.
    const int days[7][2] = {{3, 29}, {3, 30}, {3, 31}, {4, 1}, {4, 2}, {4, 3}, {4, 4}};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        // The ids are fixed at 1 to 7, which lets a later plan take the place of an earlier one.
        EXPECT_EQ(plan[k].id, k + 1);
        EXPECT_DOUBLE_EQ(plan[k].fire_time, sys::date_create_datetime(2026, days[k][0], days[k][1], 21, 30, 0));
        EXPECT_EQ(plan[k].title, "Yo Rizuze!");
        EXPECT_EQ(plan[k].body, CALL_TO_ARMS);
        EXPECT_EQ(plan[k].data, "Daily");
    }
}

TEST_F(Reminders, ThePlanComesAQuarterSecondAfterTheLastCancellation) {
    // The quarter second is 15 frames long and the action falls on the frame after, the 16th. With
    // five pending, the first goes during the call itself and the other four at 16, 32, 48 and 64.
    // The plan follows one more wait later, at 80. With nothing pending there is a single wait,
    // hence 16.
    struct Case {
        const char* name;
        int elsewhere;
        std::vector<int> cancelled_at;  // frames after the start with a cancellation
        int planned_at;
    } cases[] = {
        {"nothing pending", 0, {}, 16},
        {"five pending from elsewhere", 5, {16, 32, 48, 64}, 80},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets a fresh fixture by hand, on top of the SetUp and TearDown that the test
        // framework runs around the whole test. Both therefore have to bear being run twice in a
        // row.
        SetUp();
        // Set before setup_local_push, because on the desktop that call plans nothing.
        sys::set_os_type(sys::OsType::android);
        oController& c = controller();
        nt::add_from_elsewhere(k.elsewhere, sys::date_current_datetime());
        setup_local_push();
        EXPECT_EQ(c.pushSetupStage, 0);
        EXPECT_EQ(c.pushSetupTimer, 0.25);
        EXPECT_GE(c.pushSetupMap, 0);
        // The lower bound of 0 covers the case with nothing pending, where 0 - 1 would be
        // negative.
        EXPECT_EQ(pending_elsewhere(), std::max(k.elsewhere - 1, 0)) << "the first is cancelled at once";
        std::vector<int> cancelled;
        int planned = -1;
        // The bound of 100 frames lies above the latest expected plan at 80, so a planner that
        // gets stuck fails the checks below and does not hang the test.
        for (int f = 1; f <= 100 && planned < 0; ++f) {
            // Comparing the number before and after the step tells in which frame a cancellation
            // took place.
            const int before = pending_elsewhere();
            step(c);
            if (pending_elsewhere() < before) cancelled.push_back(f);
            if (!daily().empty()) planned = f;
        }
        EXPECT_EQ(cancelled, k.cancelled_at);
        EXPECT_EQ(planned, k.planned_at);
        EXPECT_EQ(c.pushSetupStage, -1);
        EXPECT_EQ(daily().size(), 7u);
        EXPECT_EQ(pending_elsewhere(), 0);
        TearDown();
    }
}

TEST_F(Reminders, ARunningPlanKeepsSevenRemindersPendingAtEveryFrame) {
    sys::set_os_type(sys::OsType::android);
    oController& c = controller();
    global.SECURE_LEVEL = 15;
    setup_new_local_push();  // the last plan
    nt::add_from_elsewhere(5, sys::date_current_datetime());
    // Moves the clock an hour on, so that the new fire times can be told from those of the last
    // plan.
    sys::advance_fixed_time(3600);
    setup_local_push();
    int frames_run = 0;
    for (; c.pushSetupStage > -1 && frames_run < 200; ++frames_run) {
        // Looked at before each step, and so in every state in which the game could be closed. The
        // count can stay at seven because the new plan uses the ids of the old one and replaces
        // its entries without cancelling them first.
        EXPECT_EQ(daily().size(), 7u) << "frame " << frames_run << ": a quit now leaves a day without a reminder";
        step(c);
    }
    EXPECT_LT(frames_run, 200);
    const auto plan = daily();
    ASSERT_EQ(plan.size(), 7u);
    EXPECT_EQ(pending_elsewhere(), 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(plan[k].id, k + 1);
        // Level 15 has one cleared world, (15 - 1) / 10 = 1, so the draw has a single outcome and
        // the body is known.
        EXPECT_EQ(plan[k].body, body_of(0));
        // The new plan, an hour and a few seconds later than the last one.
        EXPECT_GT(plan[k].fire_time, sys::date_create_datetime(2026, 3, 29, 22, 30, 0) + k - 1e-9);
    }
    // Ids 1 to 7 belong to the plan, so each cancellation has to name a higher one.
    for (const auto& e : kits::events_of(kits::Kit::notifications))
        if (e.call == "cancel") EXPECT_GT(std::stoi(e.args[0]), 7) << "no reminder of the plan is cancelled";
}

TEST_F(Reminders, ACallMidWalkStartsAgainFromTheFirstPending) {
    sys::set_os_type(sys::OsType::android);
    oController& c = controller();
    nt::add_from_elsewhere(5, sys::date_current_datetime());
    setup_local_push();
    const double first_walk = c.pushSetupMap;
    // Twenty frames take the walk past its cancellation at frame 16 but not to the next at 32, so
    // it is interrupted in the middle.
    for (int f = 0; f < 20; ++f) step(c);
    EXPECT_EQ(c.pushSetupStage, 1);
    nt::add_from_elsewhere(2, sys::date_current_datetime());
    setup_local_push();
    EXPECT_EQ(c.pushSetupStage, 0);
    // A different handle shows that the call began a new walk and did not carry on with the old
    // one.
    EXPECT_NE(c.pushSetupMap, first_walk);
    EXPECT_EQ(c.pushSetupTimer, 0.25);
    EXPECT_EQ(pending_elsewhere(), 4) << "7 from elsewhere, two cancelled by the first walk, one by the new one";
    for (int f = 0; f < 200 && c.pushSetupStage > -1; ++f) step(c);
    EXPECT_EQ(c.pushSetupStage, -1);
    EXPECT_EQ(pending_elsewhere(), 0);
    EXPECT_EQ(daily().size(), 7u);
    int destroyed = 0;
    for (const auto& e : kits::events_of(kits::Kit::notifications)) destroyed += e.call == "walk_destroy";
    EXPECT_EQ(destroyed, 1);
}

TEST_F(Reminders, TheDesktopPlansNothing) {
    oController& c = controller();
    nt::add_from_elsewhere(2, sys::date_current_datetime());
    // Goes through the hook, the way the game reaches the planner.
    hooks().services.setup_local_push();
    // 60 frames are far more than the 16 a plan needs with nothing to cancel, so a plan would have
    // shown by now.
    for (int f = 0; f < 60; ++f) step(c);
    EXPECT_EQ(c.pushSetupStage, -1);
    EXPECT_EQ(c.pushSetupMap, -1);
    EXPECT_EQ(pending_elsewhere(), 2);
    EXPECT_TRUE(daily().empty());
    EXPECT_TRUE(kits::events_of(kits::Kit::notifications).empty());
}

class PushEvents : public ServicesTest {
protected:
    // Queues a push event and runs the frame that dispatches it, so the log and the analytics can
    // be read right after the call.
    void push(const nlohmann::json& map) {
        rt::AsyncEvent ev;
        ev.type = rt::AsyncType::push;
        ev.data = map;
        rt::post_async(ev);
        frame();
    }
    // Keeps the arguments of the tracker's "event" calls and drops its other calls, so that a case
    // can compare the whole list.
    static std::vector<std::vector<std::string>> analytics() {
        std::vector<std::vector<std::string>> out;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            if (e.call == "event") out.push_back(e.args);
        return out;
    }
};

TEST_F(PushEvents, ErrorsRemindersAndRegistrationsAreReported) {
    using Args = std::vector<std::vector<std::string>>;
    // A status of 0 is judged before the type: a local event with it reports an error and no
    // reminder. Here the text "0" counts as 0 too, unlike in the cloud events, and a missing
    // status does not count as a failure. A missing data or reg_id is reported as "error", and a
    // numeric error is written without decimals, as 12.
    struct Case {
        const char* name;
        nlohmann::json map;
        Args events;
        const char* line;  // a log line the event writes; nullptr none
    } cases[] = {
        {"status 0", {{"type", "local"}, {"status", 0}, {"error", "denied"}}, {{"ERROR", "PUSH ERROR denied"}},
         "Push error: denied"},
        {"status \"0\"", {{"type", "register"}, {"status", "0"}, {"error", "denied"}},
         {{"ERROR", "PUSH ERROR denied"}}, "Push error: denied"},
        {"a numeric error", {{"status", 0}, {"error", 12}}, {{"ERROR", "PUSH ERROR 12"}}, "Push error: 12"},
        {"no status", {{"type", "local"}, {"data", "Daily"}}, {{"Push", "Daily"}}, "PUSH REMINDER! Daily"},
        {"local", {{"type", "local"}, {"status", 1}, {"data", "Daily"}}, {{"Push", "Daily"}}, "PUSH REMINDER! Daily"},
        {"local without data", {{"type", "local"}, {"status", 1}}, {{"Push", "error"}}, "PUSH REMINDER! error"},
        {"register", {{"type", "register"}, {"status", 1}, {"reg_id", "R1"}}, {{"Push register", "R1"}}, nullptr},
        {"register without id", {{"type", "register"}, {"status", 1}}, {{"Push register", "error"}}, nullptr},
        {"remote", {{"type", "remote"}, {"status", 1}, {"data", "x"}}, {}, nullptr},
        {"another type", {{"type", "elsewhere"}, {"status", 1}}, {}, nullptr},
        {"no type", {{"status", 1}}, {}, nullptr},
    };
    persistent(sys::OsType::android);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kits::clear_events();
        global.devLogList.clear();
        push(c.map);
        EXPECT_EQ(analytics(), c.events);
        if (c.line) EXPECT_EQ(log_lines_with(c.line), 1);
        // Adding up both kinds of line makes sure that an event which writes one does not write
        // the other as well.
        EXPECT_EQ(log_lines_with("Push error") + log_lines_with("PUSH REMINDER"), c.line ? 1 : 0);
    }
}

TEST_F(PushEvents, TheDiagnosticLineOnlyAtTheDeveloperBalance) {
    persistent(sys::OsType::android);
    global.DEVMODE = 1;
    // One above the developer balance is not enough: the balance has to match exactly.
    global.SECURE_DONAT = dev_balance() + 1;
    push({{"type", "remote"}});
    EXPECT_EQ(log_lines_with("Push event triggered"), 0) << "developer mode alone writes none";
    global.DEVMODE = 0;
    global.SECURE_DONAT = dev_balance();
    push({{"type", "remote"}});
    EXPECT_EQ(log_lines_with("Push event triggered {\"type\":\"remote\"}"), 1);
}

}  // namespace
