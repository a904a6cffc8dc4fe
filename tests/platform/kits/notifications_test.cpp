// The desktop local-notifications stand-in: a pending list kept by id, a walk over the ids
// pending when it starts, and what is due delivered as a push event.
#include "platform/kits/analytics.hpp"
#include "platform/kits/notifications.hpp"
#include "platform/sys/async_catcher.hpp"

#include <gtest/gtest.h>

namespace nt = kits::notifications;

namespace {

// The tests pass the time to nt::frame() themselves, so what is due depends on those numbers and
// not on a real clock.
class Notifications : public ::testing::Test {
protected:
    void SetUp() override {
        nt::reset();
        kits::reset();
        testing_async::install_catcher();
    }
    void TearDown() override {
        rt::runtime().reset();
        nt::reset();
    }
    static std::vector<int> ids() {
        std::vector<int> out;
        for (const auto& n : nt::pending()) out.push_back(n.id);
        return out;
    }
};

TEST_F(Notifications, ASchedulingReplacesItsNamesakeAndACancelRemovesOne) {
    nt::schedule(3, 100, "T", "first", "Daily");
    nt::schedule(1, 101, "T", "other", "Daily");
    nt::schedule(3, 102, "T2", "second", "Daily2");
    // Three schedulings leave two entries, because the second use of id 3 replaced the first. The
    // list is ordered by id, which makes p[1] the entry for 3.
    ASSERT_EQ(ids(), (std::vector<int>{1, 3}));
    const auto p = nt::pending();
    EXPECT_EQ(p[1].fire_time, 102);
    EXPECT_EQ(p[1].title, "T2");
    EXPECT_EQ(p[1].body, "second");
    EXPECT_EQ(p[1].data, "Daily2");
    nt::cancel(3);
    nt::cancel(42);  // none under that id
    EXPECT_EQ(ids(), std::vector<int>{1});
    EXPECT_EQ(nt::pending_json(),
              (nlohmann::json::array({{{"id", 1}, {"time", 101}, {"title", "T"}, {"body", "other"}, {"data", "Daily"}}})));
    const auto calls = kits::events_of(kits::Kit::notifications);
    // Three schedulings and two cancels, counting the cancel that matched nothing. The fire time
    // is stored as the record's value, not among its text arguments.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].call, "schedule");
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"3", "T", "first", "Daily"}));
    EXPECT_EQ(calls[0].value, 100);
    EXPECT_EQ(calls[4].call, "cancel");
}

TEST_F(Notifications, AWalkReadsTheIdsPendingAtItsFirstRead) {
    nt::add_from_elsewhere(2, 0);
    nt::schedule(5, 10, "T", "B", "Daily");
    // Creating the walk fixes nothing yet; the ids are gathered by first_pending().
    const int walk = nt::walk_create();
    nt::schedule(9, 10, "T", "late", "Daily");  // before the first read: in the walk
    std::vector<int> seen{nt::first_pending(walk)};
    nt::schedule(7, 10, "T", "later", "Daily");  // after it: not
    // Cancelling the id just read must not disturb the walk, which goes on over the ids it
    // gathered.
    nt::cancel(seen[0]);
    for (int id = nt::next_pending(walk); id >= 0; id = nt::next_pending(walk)) seen.push_back(id);
    // 9 was added before the first read and is included, 7 came after it and is not. 1001 and 1002
    // are the two entries added from elsewhere.
    EXPECT_EQ(seen, (std::vector<int>{5, 9, 1001, 1002}));
    EXPECT_EQ(nt::next_pending(walk), -1);
    const int again = nt::walk_create();
    EXPECT_NE(again, walk);
    // 5 has been cancelled, which makes 7 the lowest id still pending.
    EXPECT_EQ(nt::first_pending(again), 7);  // a fresh walk starts anew
    nt::walk_destroy(again);
    // A destroyed walk and an unknown number both read as finished, with -1.
    EXPECT_EQ(nt::first_pending(again), -1);
    EXPECT_EQ(nt::next_pending(12345), -1);
}

TEST_F(Notifications, WhatIsDueArrivesOnceAsAPushEvent) {
    nt::schedule(1, 10, "T", "B", "Daily");
    nt::add_from_elsewhere(1, 10);  // an hour later
    nt::frame(9.9);
    EXPECT_TRUE(testing_async::deliver().empty());
    // Due means at or after the fire time: 9.9 is too early for 10, and 10 itself is enough. The
    // next frame must not deliver it again.
    nt::frame(10);
    nt::frame(10.01);
    const auto seen = testing_async::deliver();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, rt::AsyncType::push);
    EXPECT_EQ(seen[0].data, (nlohmann::json{{"type", "local"}, {"status", 1}, {"data", "Daily"}}));
    // The delivered entry has left the pending list, and the one an hour later remains.
    EXPECT_EQ(ids(), std::vector<int>{1001});
    nt::answer_registration("dev-1");
    const auto more = testing_async::deliver();
    // The earlier push event is still in the list, so the registration answer is the second. It
    // needs no nt::frame() to be posted.
    ASSERT_EQ(more.size(), 2u);
    EXPECT_EQ(more[1].data, (nlohmann::json{{"type", "register"}, {"status", 1}, {"reg_id", "dev-1"}}));
}

}  // namespace
