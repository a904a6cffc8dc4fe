// The desktop advert stand-in: whether a video is loaded, the callbacks a shown video sends
// through the social event (by hand or watched for some frames), and what it records.
#include "platform/kits/adverts.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/sys/async_catcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        kits::adverts::reset();
        kits::reset();
        testing_async::install_catcher();
        testing_async::Catcher::seen.clear();
    }
    void TearDown() override {
        rt::runtime().reset();
        kits::adverts::reset();
        kits::reset();
    }
    // One frame: the callbacks due, then the delivery. The callback values of this frame.
    std::vector<std::string> frame() {
        kits::adverts::frame();
        // The delivered list grows over the test. Its length before the delivery marks where this
        // frame's events begin, and the loop below starts there.
        const size_t before = testing_async::Catcher::seen.size();
        const auto& seen = testing_async::deliver();
        std::vector<std::string> out;
        for (size_t i = before; i < seen.size(); ++i) {
            const rt::AsyncEvent& ev = seen[i];
            EXPECT_EQ(ev.type, rt::AsyncType::social);
            // An event that lacks the key becomes "?", which then fails the caller's comparison
            // instead of throwing.
            out.push_back(ev.data.value(kits::adverts::REWARDED_CALLBACK_KEY, std::string("?")));
        }
        return out;
    }
    static const int VIDEO = kits::adverts::REWARDED_VIDEO;
    using Values = std::vector<std::string>;
};

TEST_F(Adverts, AVideoIsLoadedOnlyWhenToldAndOnlyForRewardedVideo) {
    EXPECT_EQ(kits::adverts::is_loaded(VIDEO), "false");
    // Showing with nothing loaded is a quiet no-op: no video starts playing.
    kits::adverts::show(VIDEO);
    EXPECT_FALSE(kits::adverts::playing());
    ASSERT_TRUE(kits::adverts::command("ready"));
    EXPECT_EQ(kits::adverts::is_loaded(VIDEO), "true");
    // The loaded state belongs to the rewarded video kind, so asking about another kind gives
    // "false" even now.
    EXPECT_EQ(kits::adverts::is_loaded(1), "false");
    ASSERT_TRUE(kits::adverts::command("none"));
    EXPECT_EQ(kits::adverts::is_loaded(VIDEO), "false");
    EXPECT_FALSE(kits::adverts::command("explode"));
}

TEST_F(Adverts, EachEndSendsItsCallbacksOnceAndAReadyVideoNeverToldStaysSilent) {
    struct Row {
        const char* word;
        Values values;
        bool still_playing;
    };
    const Row rows[] = {
        {"finish", {"finished", "closed"}, false},
        {"close", {"closed"}, false},
        {"fail", {"failed"}, true},  // a failed video still waits for its close
    };
    // Told once for the three rows: the video remains loaded after it has been shown and ended, so
    // each later show plays again.
    kits::adverts::command("ready");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        testing_async::Catcher::seen.clear();
        kits::adverts::show(VIDEO);
        // The long silence shows that a video which is merely ready has no frame countdown behind
        // it.
        for (int i = 0; i < 300; ++i) EXPECT_TRUE(frame().empty());  // nobody told it yet
        kits::adverts::command(r.word);
        EXPECT_EQ(frame(), r.values);
        EXPECT_EQ(kits::adverts::playing(), r.still_playing);
        // For "finish" and "close" the video has already ended and this adds nothing. After "fail"
        // it is still playing, so this sends the outstanding "closed".
        kits::adverts::close();
        kits::adverts::command(r.word);  // nothing runs any more
        Values rest = frame();
        // Traced for "fail": the first frame gave "failed", close() queued "closed", and the
        // repeated command was ignored, which leaves just "closed".
        EXPECT_EQ(rest, r.still_playing ? Values{"closed"} : Values{});
    }
}

TEST_F(Adverts, AWatchedVideoFinishesAfterItsFramesAndClosesTheFrameAfter) {
    for (int frames : {120, 3}) {
        SCOPED_TRACE(frames);
        testing_async::Catcher::seen.clear();
        ASSERT_TRUE(kits::adverts::command("watch", frames));
        kits::adverts::show(VIDEO);
        // With 3 frames, the first and second are silent, the third brings "finished" and the
        // fourth "closed".
        for (int f = 1; f < frames; ++f) ASSERT_TRUE(frame().empty()) << f;
        EXPECT_EQ(frame(), Values{"finished"});
        EXPECT_TRUE(kits::adverts::playing());
        EXPECT_EQ(frame(), Values{"closed"});
        EXPECT_FALSE(kits::adverts::playing());
        for (int i = 0; i < 5; ++i) frame();
        // The list was cleared at the top of the round, so two events mean that the five extra
        // frames repeated nothing.
        EXPECT_EQ(testing_async::Catcher::seen.size(), 2u);
    }
    // Telling "ready" also ends the watching: 200 frames outlast both counts used above and still
    // bring no callback.
    kits::adverts::command("ready");  // back to videos told by hand
    kits::adverts::show(VIDEO);
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(frame().empty());
}

TEST_F(Adverts, ACallbackIsSentWhateverTheState) {
    // No video is loaded or shown here. The text is passed on unchecked, and two callbacks queued
    // before one frame arrive together in the order sent.
    kits::adverts::callback("finished");
    kits::adverts::callback("whatever");
    EXPECT_EQ(frame(), (Values{"finished", "whatever"}));
}

TEST_F(Adverts, RecordsWhatItIsAskedButNotTheAppKey) {
    kits::adverts::set_location_check(false);
    kits::adverts::set_logging(true);
    kits::adverts::disable_network("net");
    kits::adverts::initialize("0123abcd", VIDEO, 0);
    kits::adverts::is_loaded(VIDEO);
    kits::adverts::show(VIDEO);
    EXPECT_TRUE(kits::adverts::initialized());
    EXPECT_EQ(kits::adverts::app_key(), "0123abcd");
    auto calls = kits::events_of(kits::Kit::ads);
    std::vector<std::pair<std::string, std::vector<std::string>>> got;
    for (const auto& c : calls) got.emplace_back(c.call, c.args);
    // Flags are recorded as "0" or "1" and kinds as decimal text. The entry for initialize holds
    // the kind and the last argument but leaves out the key, although app_key() still returns it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> want = {
        {"location_check", {"0"}}, {"logging", {"1"}}, {"disable_network", {"net"}},
        {"initialize", {"128", "0"}}, {"is_loaded", {"128"}}, {"show", {"128"}}};
    EXPECT_EQ(got, want);
    // Searching the whole dump would find the key in whatever field it had slipped into.
    EXPECT_EQ(kits::events_json().dump().find("0123abcd"), std::string::npos);
    EXPECT_EQ(kits::events_json()[0]["kit"], "ads");
}

}  // namespace
