// The particle store: insertion in depth order, the round-robin rows, and one frame of
// ageing, moving and drawing.

#include "core/globals.hpp"
#include "render/particle_pass.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

enum { X, Y, Z, SIZE, SPEED, DIR, VSPEED, SPIN, LIFE, AGE, COLOUR, TYPE };

ParticleRow debris(double y, double z, double size, double speed, double dir, double vs, double life, double age,
                   double colour) {
    return {0, y, z, size, speed, dir, vs, 0, life, age, colour, 1};
}
ParticleRow smoke(double y, double life, double age) { return {0, y, 100, 15, 0, 0, 0, 0, life, age, 0.5, 0}; }

class ParticleStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_globals();
        global.T = 1;
        global.fspeed = 0;
        global.allcol = 0xFFFFFF;
    }
    void add(double y, const ParticleRow& row, int n = 1) {
        store.add_puff(y, n, [&](int, ParticleRow& r) { r = row; });
    }
    std::vector<ParticleSprite> frame() {
        std::vector<ParticleSprite> drawn;
        age_particles(store, colours, [&](const ParticleSprite& s) { drawn.push_back(s); });
        return drawn;
    }
    ParticleStore store;
    ParticleColours colours;
};

int channel(int c, int k) { return (c >> (8 * k)) & 255; }

}  // namespace

TEST_F(ParticleStoreTest, PuffsGoInDepthOrderWithEqualDepthInFront) {
    EXPECT_TRUE(frame().empty());
    add(500, debris(500, 50, 40, 6, 0, 0, 40, 0, 1));
    ASSERT_EQ(store.ps.size(), 1u);
    add(800, debris(800, 50, 40, 6, 0, 0, 40, 0, 2), 2);  // farther: first
    add(500, debris(500, 50, 40, 6, 0, 0, 40, 0, 3), 3);  // equal depth: ahead of the older one
    ASSERT_EQ(store.psdepth, (std::vector<double>{800, 500, 500}));
    EXPECT_EQ(store.ps[0].size(), 2u);
    EXPECT_EQ(store.ps[1].size(), 3u);
    EXPECT_EQ(store.ps[2].size(), 1u);
    // Drawing follows the list: the far puff's two particles, then the newer near puff.
    std::vector<ParticleSprite> drawn = frame();
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_DOUBLE_EQ(drawn[0].y, 800);
    EXPECT_DOUBLE_EQ(drawn[2].y, 500);
}

TEST_F(ParticleStoreTest, DriftOutOfOrderStillInsertsInRange) {
    global.fspeed = 10;  // debris drifts 10 per tick, smoke 3.5
    add(700, debris(700, 50, 40, 0, 0, 0, 40, 0, 1));
    add(695, smoke(695, 30, 0));
    frame();
    ASSERT_GT(store.psdepth[1], store.psdepth[0]);  // out of order now, and never re-sorted
    add(692, debris(692, 50, 40, 0, 0, 0, 40, 0, 2));
    ASSERT_EQ(store.ps.size(), 3u);
    EXPECT_EQ(store.psdepth.size(), 3u);
    std::vector<ParticleSprite> drawn = frame();
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(ParticleStoreTest, WritesWrapAfter980AndOverwriteOlderPuffs) {
    add(900, debris(900, 50, 40, 0, 0, 0, 40, 0, 1), 5);  // rows 0..4
    store.pn = 975;
    add(800, debris(800, 50, 40, 0, 0, 0, 40, 0, 2), 10);  // rows 975..984, then back to 0
    EXPECT_EQ(store.ps[1].back(), 984);
    EXPECT_EQ(store.pn, 0);
    add(700, smoke(700, 30, 0), 3);  // rows 0..2 again
    // The first puff now ages and draws the smoke written over its rows.
    EXPECT_EQ(store.ar[0][TYPE], 0);
    EXPECT_EQ(store.ps[0], (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(frame().size(), 5u + 10u + 3u);
    add(600, debris(600, 50, 40, 0, 0, 0, 40, 0, 1), 22);  // clipped to 21
    EXPECT_EQ(store.ps.back().size(), 21u);
    EXPECT_EQ(store.pn, 24);
}

TEST_F(ParticleStoreTest, DebrisBornBelowTheFloorSlides) {
    add(800, debris(800, 5, 40, 6, 0, 10, 40, 0, 1));
    frame();
    const ParticleRow& r = store.ar[0];
    EXPECT_DOUBLE_EQ(r[VSPEED], 0);
    EXPECT_DOUBLE_EQ(r[SPEED], 6 + 5 - 1);  // the lost push becomes speed, then one tick of drag
    EXPECT_DOUBLE_EQ(r[X], 6);
    EXPECT_DOUBLE_EQ(r[SIZE], 45);
}

TEST_F(ParticleStoreTest, AgeingSpeedsUpWithForwardSpeed) {
    struct Case { double fspeed, y, age; } cases[] = {
        {1, 1000, 1}, {6, 1000, 1}, {36, 1000, 2}, {6, 500, 2}, {6, 200, 2}, {6, 750, 1000.0 / 750},
    };
    for (const Case& c : cases) {
        store = ParticleStore{};
        global.fspeed = c.fspeed;
        add(c.y, debris(c.y, 200, 40, 0, 0, 0, 40, 0, 1));
        frame();
        EXPECT_NEAR(store.ar[0][AGE], c.age, 1e-9) << "speed " << c.fspeed << " depth " << c.y;
    }
}

TEST_F(ParticleStoreTest, DebrisColourAndOpacityOverLife) {
    // Colour pair 1 runs from (255, 208, 0) to (157, 255, 0); white at birth, the pair's
    // colour from a fifth of the life, opaque for two thirds, then fading out.
    struct Case { double age; int r, g, b; double alpha; } cases[] = {
        {0, 255, 255, 255, 1}, {20, 206, 232, 0, 1}, {36, 167, 250, 0, 0.3},
    };
    for (const Case& c : cases) {
        store = ParticleStore{};
        add(1000, debris(1000, 200, 40, 0, 0, 0, 40, c.age, 1));
        std::vector<ParticleSprite> d = frame();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(channel(d[0].colour, 0), c.r, 1) << c.age;
        EXPECT_NEAR(channel(d[0].colour, 1), c.g, 1) << c.age;
        EXPECT_NEAR(channel(d[0].colour, 2), c.b, 1) << c.age;
        EXPECT_NEAR(d[0].alpha, c.alpha, 1e-9) << c.age;
    }
}

TEST_F(ParticleStoreTest, SmokeOpacityRisesAndFalls) {
    for (auto [age, alpha] : {std::pair{0.0, 0.2}, {15.0, 0.4}, {29.97, 0.2}}) {
        store = ParticleStore{};
        add(1000, smoke(1000, 30, age));
        std::vector<ParticleSprite> d = frame();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_NEAR(d[0].alpha, alpha, 0.002) << age;
        EXPECT_FALSE(d[0].debris);
    }
}

TEST_F(ParticleStoreTest, APuffGoesTheFrameAfterItsLastParticle) {
    add(1000, debris(1000, 200, 40, 0, 0, 0, 1, 0, 1));
    EXPECT_EQ(frame().size(), 1u);   // drawn at age 0, now age 1
    EXPECT_TRUE(frame().empty());    // spent: dropped from the puff
    EXPECT_EQ(store.ps.size(), 1u);  // the empty puff is still listed
    frame();
    EXPECT_TRUE(store.ps.empty());
    EXPECT_TRUE(store.psdepth.empty());
}
