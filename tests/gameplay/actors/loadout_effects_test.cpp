// The loadout operations, the sound helpers, the effect objects and the particle store.
#include "fixture.hpp"

#include "gameplay/actors/effect_kinds.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/loadout.hpp"

#include <cmath>
#include <numbers>

// Nothing is stepped before these checks: the values come straight from the fixture's fresh
// progress record and the run controller. The tests below build on the hpmax of 5.
TEST_F(ActorsTest, FreshGameLoadout) {
    EXPECT_EQ(hero->hpmax, 5);
    EXPECT_EQ(hero->hp, 5);
    EXPECT_EQ(hero->damage, 2);
    EXPECT_EQ(hero->rocketreload, 0);
    EXPECT_EQ(hero->magnetForce, 0);
    EXPECT_EQ(controller->adrenaline, 1);
    EXPECT_EQ(hero->shieldur, 2.5);
    EXPECT_EQ(hero->laserdmg, 11);
    EXPECT_EQ(hero->brainformdur, 0);
    EXPECT_EQ(hero->jet_color_up, 6356736);
    EXPECT_EQ(hero->jet_color_down, 16736256);
}

TEST_F(ActorsTest, HitPointsFromPotsAndHpBoost) {
    // Two copies of ability 9 take the maximum from 5 to 10. Outside a run the hit points are
    // filled up to it at once.
    controller->abilitiesList = {9, 9};
    calc_hp();
    EXPECT_EQ(hero->hpmax, 10);
    EXPECT_EQ(hero->hp, 10);
    // calc_hp also chooses the eyes: holding ability 8 must give eyessn 7.
    controller->abilitiesList = {8};
    calc_hp();
    EXPECT_EQ(hero->eyessn, 7);
}

TEST_F(ActorsTest, APotBoughtHealsInTheMenusButOnlyRaisesTheMaximumInARun) {
    ASSERT_GT(global.SECURE_OWNPOT.size(), 3u);
    // Read from the skin table, so the test keeps working when the pot's hit points are changed
    // there.
    double pot_hp = skin_value(3, SKIN_HP);
    global.SECURE_OWNPOT[3] = 1;
    hero->hp = hero->hpp = 2;
    calc_hp();
    EXPECT_EQ(hero->hpmax, 5 + pot_hp);
    EXPECT_EQ(hero->hp, hero->hpmax);
    // During a run calc_hp adjusts the maximum but does not heal: the 2 hit points stay at 2 while
    // the maximum goes back to 5.
    controller->play = 1;
    hero->hp = hero->hpp = 2;
    global.SECURE_OWNPOT[3] = 0;
    calc_hp();
    EXPECT_EQ(hero->hpmax, 5);
    EXPECT_EQ(hero->hp, 2);
    // A lowered maximum clamps what is left; a save owning nothing keeps a maximum of 1.
    hero->hp = hero->hpp = 5;
    // Even the starting 5 comes from owned pots, so with none the sum is 0 and the floor of 1
    // applies. hp and hpp are both lowered to it; if hpp stayed at 5, the next step would take the
    // difference for a loss.
    global.SECURE_OWNPOT.assign(global.SECURE_OWNPOT.size(), 0);
    calc_hp();
    EXPECT_EQ(hero->hpmax, 1);
    EXPECT_EQ(hero->hp, 1);
    EXPECT_EQ(hero->hpp, 1);
}

TEST_F(ActorsTest, MatesUnlockedByLevel) {
    struct Case { double level, mates; };
    // Each threshold is tested from both sides: 8 and 9 for the first mate, 20 and 21 for the
    // second.
    for (const Case& c : {Case{1, 0}, Case{8, 0}, Case{9, 1}, Case{20, 1}, Case{21, 2}, Case{40, 2}}) {
        global.SECURE_LEVEL = c.level;
        calc_mates_unlocked();
        EXPECT_EQ(controller->matesUnlocked, c.mates) << "level " << c.level;
    }
}

TEST_F(ActorsTest, ChangeSkinDressesTheHeroWithoutTouchingHitPoints) {
    double hp = hero->hp;
    change_skin(4, 0);
    EXPECT_EQ(hero->skin, 4);
    EXPECT_EQ(hero->model, skin_value(4, SKIN_MODEL));
    EXPECT_EQ(hero->hat, skin_value(4, SKIN_HAT));
    EXPECT_EQ(hero->jet_shift_z, skin_value(4, SKIN_JET));
    EXPECT_EQ(hero->hp, hp);
    // Wearing a skin must not change which one the player has selected.
    EXPECT_EQ(global.skinSelected, 0);
}

TEST_F(ActorsTest, ACharacterThatIsNoMateKeepsItsOwnDamage) {
    // The table is replaced by twelve blank rows so that index 8 exists and only the row filled
    // next matters.
    global.characters.assign(12, CharacterRow{});
    global.characters[8].v = {2, 1, 2, 3, 4, 0, 0.5, 255, 1.2, 0, 255, 65280, 5, -1, 2};
    auto* boss = rt::create<oAlly>(0, 800);
    double damage = 42;
    // The damage goes in by pointer and is overwritten only when a mate uses the character. No
    // mate uses 8, so 42 survives.
    setup_homie(*boss, 8, &damage);
    EXPECT_EQ(damage, 42);
    EXPECT_EQ(boss->character_id, 8);
    EXPECT_EQ(boss->skin, 2);
    EXPECT_EQ(boss->gunsAngle, 180);
    EXPECT_EQ(boss->jet_color_up, 255);
    // A mate's character takes the mate's damage.
    const MateRow& m = mate_row(0);
    setup_homie(*boss, m.character, &damage);
    EXPECT_NE(damage, 42);
}

TEST_F(ActorsTest, NiceSoundGainFallsWithDepth) {
    struct Case { double y, gain; };
    // The gain is 1 up to depth 200 and falls in a straight line to 0 at 1450: at 825 it is (1450
    // - 825) / 1250 = 0.5.
    for (const Case& c : {Case{0, 1}, Case{200, 1}, Case{825, 0.5}, Case{1450, 0}, Case{3000, 0}}) {
        EXPECT_NEAR(nice_sound_gain(c.y), c.gain, 1e-12) << c.y;
        global.soundsGain = 0.8;
        double v = play_nice_sound(0, 0, c.y);
        // A voice is started even where the depth gain is 0. Only a soundsGain of 0, tested at the
        // end, returns -1 and plays nothing.
        ASSERT_NE(v, -1);
        EXPECT_NEAR(audio::gain(static_cast<audio::Voice>(v)), 0.8 * c.gain, 1e-12);
        global.SLOMO = 0.5;
        double s = play_nice_sound_slomo(0, 0, c.y);
        EXPECT_NEAR(audio::pitch(static_cast<audio::Voice>(s)), 0.5, 1e-12);
        // Back to normal speed, or the slow motion would carry over into the next case.
        global.SLOMO = 1;
    }
    global.soundsGain = 0;
    new_sounds();
    EXPECT_EQ(play_nice_sound(0, 1, 0), -1);
    EXPECT_EQ(play_nice_sound_slomo(0, 1, 0), -1);
    EXPECT_TRUE(new_sounds().empty());
}

TEST_F(ActorsTest, DamageTextTimeline) {
    auto* w = rt::create<oDamageText>(0, 300);
    auto* r = rt::create<oDamageText>(0, 300);
    r->colorDown = 255;  // a critical number
    new_sounds();
    frames(1);
    EXPECT_EQ(new_sounds().count(126), 1u);  // the critical one's hurt sound, one step later
    // After 20 frames (t = 0.5) the red number has flown its whole way, the white one not.
    frames(19);
    // Twenty frames are 1/3 s, so t grows by 1.5 a second.
    EXPECT_NEAR(w->t, 0.5, 1e-9);
    double red_dist = std::hypot(r->xshift, r->yshift), white_dist = std::hypot(w->xshift, w->yshift);
    EXPECT_NEAR(red_dist, r->l, 1e-6);
    // The white number follows sin(t * pi / 2), which at t = 0.5 is about 0.71 of its way l.
    EXPECT_NEAR(white_dist, w->l * std::sin(0.25 * std::numbers::pi), 1e-6);
    EXPECT_NEAR(w->alpha, 1, 1e-9);
    // The text destroys itself when its time is up, so a handle is needed to ask about it
    // afterwards; the raw pointer would dangle.
    rt::Handle<oDamageText> hw(w);
    frames(21);  // t passes 1 at 2/3 s
    EXPECT_FALSE(hw);
}

TEST_F(ActorsTest, ExplosionTimelineLightAndPuff) {
    auto* e = rt::create<oExplosion>(10, 400);
    e->z = 30;
    EXPECT_EQ(controller->explosions, 1);
    // Creating an explosion also enters its id in the controller's explar, in the row given by
    // earn.
    EXPECT_EQ(controller->explar[static_cast<int>(e->earn)][0], static_cast<double>(e->id()));
    auto* quiet = rt::create<oExplosion>(0, 500);
    quiet->smoke = 0;
    size_t before = particle_store().ps.size();
    rt::Handle<oExplosion> h(e);
    frames(1);
    EXPECT_EQ(particle_store().ps.size(), before + 1);  // only the one with smoke
    EXPECT_EQ(particle_store().ps.back().size(), 6u);  // 6 particles at quality 3
    EXPECT_EQ(explosion_colour(0), 16777215);
    EXPECT_EQ(explosion_colour(0.5), 65535);
    EXPECT_EQ(explosion_colour(1.75), 255);
    // Fourteen frames in all are about 0.233 s, just short of the 0.25 s lifetime; three more make
    // 0.283 s, past it.
    frames(13);
    EXPECT_TRUE(h);  // 0.25 s of game time
    frames(3);
    EXPECT_FALSE(h);
    // Both explosions have ended, and each must have taken itself off the count.
    EXPECT_EQ(controller->explosions, 0);
}

TEST_F(ActorsTest, ParticleStoreInsertsByDepthAndWraps) {
    ParticleStore& s = particle_store();
    smoke_effect(0, 500, 0, 0.5);
    EXPECT_EQ(s.ps.size(), 1u);
    EXPECT_EQ(s.ps[0].size(), 1u);  // one row per smoke puff
    EXPECT_EQ(s.ar[0][11], 0);
    poof_effect(0, 800, 0, 20, 5, 2);
    poof_effect(0, 500, 0, 20, 3, 1);   // equal depth: goes in front of the older one
    poof_effect(0, 100, 0, 20, 2, 0);
    // The list runs from the farthest puff to the nearest. Of the two at 500 the newer stands
    // first, which the size of 3 at index 1 confirms.
    ASSERT_EQ(s.psdepth, (std::vector<double>{800, 500, 500, 100}));
    EXPECT_EQ(s.ps[1].size(), 3u);
    // ps holds row numbers into ar, not the particles themselves. The last of 5 particles has
    // index 4, so its value is 20 + 30 * 4 / 5 = 44.
    EXPECT_EQ(s.ar[s.ps[0][4]][8], 20 + 30.0 * 4 / 5);
    EXPECT_EQ(s.ar[s.ps[0][0]][11], 1);
    EXPECT_EQ(s.ar[s.ps[0][0]][10], 2);
    s.pn = 978;
    // Fifteen rows from 978 end at 992, so a puff begun before 980 is written in one piece beyond
    // it and only then does pn return to 0. Depth 300 puts it at index 3, between the 500s and the
    // 100.
    poof_effect(0, 300, 0, 20, 15, 0);  // ends past 980: the next puff starts at row 0
    EXPECT_EQ(s.ps[3].back(), 992);
    EXPECT_EQ(s.pn, 0);
}
