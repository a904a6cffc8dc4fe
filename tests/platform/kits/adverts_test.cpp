// The desktop advert stand-in: a video only when told one is ready, one at a time, and each
// way it can end told to the listener once.
#include "platform/kits/adverts.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class Adverts : public ::testing::Test {
protected:
    std::vector<std::pair<int, bool>> ends;
    void SetUp() override {
        kits::adverts::reset();
        kits::adverts::set_listener([this](int kind, bool rewarded) { ends.emplace_back(kind, rewarded); });
    }
    void TearDown() override { kits::adverts::reset(); }
};

TEST_F(Adverts, NoVideoUntilOneIsReady) {
    EXPECT_FALSE(kits::adverts::show(3));
    EXPECT_FALSE(kits::adverts::playing());
    EXPECT_EQ(kits::adverts::playing_kind(), -1);
    kits::adverts::finish();  // nothing runs: nothing is told
    EXPECT_TRUE(ends.empty());
}

TEST_F(Adverts, EachEndIsToldOnceWithItsKindAndWhetherItPays) {
    struct Row {
        const char* word;
        bool rewarded;
    };
    const Row rows[] = {{"finish", true}, {"close", false}, {"fail", false}};
    ASSERT_TRUE(kits::adverts::command("ready"));
    int kind = 1;
    for (const Row& r : rows) {
        ends.clear();
        ASSERT_TRUE(kits::adverts::show(kind));
        EXPECT_FALSE(kits::adverts::show(4));  // one video at a time
        EXPECT_EQ(kits::adverts::playing_kind(), kind);
        ASSERT_TRUE(kits::adverts::command(r.word));
        kits::adverts::command(r.word);  // a second end of the same video tells nothing
        ASSERT_EQ(ends.size(), 1u) << r.word;
        EXPECT_EQ(ends[0], std::make_pair(kind, r.rewarded)) << r.word;
        EXPECT_FALSE(kits::adverts::playing());
        ++kind;
    }
    EXPECT_TRUE(kits::adverts::command("none"));
    EXPECT_FALSE(kits::adverts::show(1));
    EXPECT_FALSE(kits::adverts::command("explode"));
}

}  // namespace
