// The desktop cloud stand-in: its store, and its answers to a start or a sync, each posted
// once after the scripted number of frames, reading the store when it is posted.
#include "platform/kits/analytics.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/async_catcher.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Time moves just when a test calls frame(), so the exact frame of an answer can be checked.
class Cloud : public ::testing::Test {
protected:
    void SetUp() override {
        kits::cloud::reset();
        kits::reset();
        testing_async::install_catcher();
    }
    void TearDown() override {
        rt::runtime().reset();
        kits::cloud::reset();
    }
    // A frame: the due answers, then the delivery; what was delivered in this test so far.
    void frame() {
        kits::cloud::frame();
        seen = testing_async::deliver();
    }
    void frames_more() {
        for (int i = 0; i < 5; ++i) frame();
    }
    // A copy of the catcher's list, which keeps growing; its size is therefore a running total and
    // not the number of events in the last frame.
    std::vector<rt::AsyncEvent> seen;
};

TEST_F(Cloud, StoresByKeyAndForgets) {
    EXPECT_FALSE(kits::cloud::get(kits::cloud::RECORD_KEY));
    kits::cloud::put(kits::cloud::RECORD_KEY, "x");
    EXPECT_EQ(kits::cloud::get(kits::cloud::RECORD_KEY), "x");
    kits::cloud::clear();
    EXPECT_FALSE(kits::cloud::get(kits::cloud::RECORD_KEY));
}

TEST_F(Cloud, TheStartIsAnsweredWithTheRecordAsStoredWhenTheAnswerIsPosted) {
    struct Case {
        const char* name;
        kits::cloud::AnswerMode mode;
        double status;
        int frames;
    } cases[] = {
        {"next frame", kits::cloud::AnswerMode::answer, 0, 1},
        {"three frames on, an error", kits::cloud::AnswerMode::answer, 7, 3},
        {"never", kits::cloud::AnswerMode::never, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the catcher's list and the copy must be emptied, or the previous case's answer
        // would be counted in this one.
        testing_async::Catcher::seen.clear();
        seen.clear();
        kits::cloud::clear();
        kits::cloud::set_answer(c.mode, c.status, c.frames);
        kits::cloud::start();
        kits::cloud::put(kits::cloud::RECORD_KEY, "late");  // stored after the start, before the answer
        const bool answers = c.mode == kits::cloud::AnswerMode::answer;
        // Runs the frames before the due one. With 3 frames, two pass in silence and the call
        // after the loop brings the answer; with 1, the loop does not run.
        for (int f = 1; f < c.frames; ++f) frame();
        EXPECT_TRUE(seen.empty());
        frame();
        ASSERT_EQ(seen.size(), answers ? 1u : 0u);
        if (answers) {
            EXPECT_EQ(seen[0].type, rt::AsyncType::cloud);
            // "late" was stored after the start, so finding it here proves that the store is read
            // when the answer is posted. The status is passed through unchanged, even when it is
            // an error.
            EXPECT_EQ(seen[0].data, (nlohmann::json{{"status", c.status}, {"resultString", "late"}}));
        }
        frames_more();
        EXPECT_EQ(seen.size(), answers ? 1u : 0u);  // once
    }
    auto calls = kits::events_of(kits::Kit::cloud);
    // One start per case, including the one that is never answered. Storing, clearing and
    // scripting leave no record, or the count would be higher.
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, "start");
}

// With no record the start is still answered, unlike a sync, which then stays silent.
TEST_F(Cloud, AStartWithNothingStoredAnswersTheEmptyText) {
    kits::cloud::start();
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].data["resultString"], "");
}

TEST_F(Cloud, TheSyncDeliversTheStoredRecordOnceAndNothingWhenNoneIsStored) {
    kits::cloud::sync();
    frame();
    EXPECT_TRUE(seen.empty());
    kits::cloud::put(kits::cloud::RECORD_KEY, "rec");
    kits::cloud::sync();
    frame();
    // The second frame would expose a sync that is delivered twice.
    frame();
    ASSERT_EQ(seen.size(), 1u);
    // A sync comes back as a social event, whereas a start is answered with a cloud event, so they
    // reach different handlers.
    EXPECT_EQ(seen[0].type, rt::AsyncType::social);
    EXPECT_EQ(seen[0].data, (nlohmann::json{{"type", "sync"}, {"key", "csfile_WAKEUP"}, {"data", "rec"}}));
    // The sync that found nothing is recorded as well.
    EXPECT_EQ(kits::events_of(kits::Kit::cloud).size(), 2u);
}

}  // namespace
