// Dialog staging: the close-up shot, the participants' places and mouths, and the box.

#include "core/text/fonts.hpp"
#include "fixture.hpp"
#include "platform/gfx/sprites.hpp"
#include "story/dialog_staging.hpp"

#include <cmath>

namespace {

using S = std::string;

// Puts a running dialog on stage for each test. A test then sets the dialog's speaker, partner and
// voice by hand and reads back where participants, camera and box end up. GoogleTest builds a
// fresh fixture per test, so such changes to d don't reach the next one.
class Staging : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The expected shots depend on this eye position: a hero at y 200 is 500 away, a partner
        // at y 450 is 750 away.
        global.camx = 0;
        global.camy = -300;
        d = play({S("/wait")});
    }
    oDialog* d = nullptr;
};

// Outside the clamped rows the view angles fit 30000 / distance: 30000 / 500 = 60 for the hero and
// 30000 / 750 = 40 for the partner. A full close-up quarters it, 60 to 15. The shot aims 10 above
// the body's drawz, or 60 above it for the foot.
TEST_F(Staging, ShotTable) {
    auto* mate = rt::create<oMate>(0, 0);
    auto* foot = rt::create<oEnemyMelee>(0, 0);
    auto* narrator = rt::create<oMate>(0, -1000);
    struct Case {
        const char* name;
        double speaker;
        rt::Instance* partner;
        DialogFields* body;  // placed at (bx, by, bz) with close-up fc
        double bx, by, bz, fc;
        DialogShot expected;
    } cases[] = {
        {"wide", -1, nullptr, nullptr, 0, 0, 0, 0, {0, 300, 0, 60}},
        {"hero far, close-up not begun", 0, nullptr, hero, 0, 200, 10, 0, {0, 200, 20, 60}},
        {"hero in close-up", 0, nullptr, hero, 0, 200, 10, 1, {0, 200, 20, 15}},
        {"interlocutor", 1, mate, mate, 0, 450, 30, 0, {0, 450, 40, 40}},
        {"stomping foot: 50 higher and twice as wide", 1, foot, foot, 0, 450, 30, 0, {0, 450, 90, 80}},
        {"speaker 1 behind the camera", 1, narrator, nullptr, 0, 0, 0, 0, {0, 300, 0, 60}},
        {"speaker 1 without interlocutor", 1, nullptr, nullptr, 0, 0, 0, 0, {0, 300, 0, 60}},
        {"at the eye's ground point: view kept within 170", 0, nullptr, hero, 0, -300, 0, 0, {0, -300, 10, 170}},
        {"far and close: view kept above 1", 1, mate, mate, 0, 100000, 0, 1, {0, 100000, 10, 1}},
    };
    // The rows share one dialog and the same bodies. A row without a body leaves the earlier
    // places and close-ups standing, so the wide shot must come out right despite the hero's
    // leftover close-up of 1.
    for (const Case& c : cases) {
        d->speaker = c.speaker;
        d->interlocutor = c.partner;
        if (c.body) {
            c.body->drawx = c.bx;
            c.body->drawy = c.by;
            c.body->drawz = c.bz;
            c.body->dialogfc = c.fc;
        }
        DialogShot s = dialog_shot(*d);
        EXPECT_DOUBLE_EQ(s.x, c.expected.x) << c.name;
        EXPECT_DOUBLE_EQ(s.y, c.expected.y) << c.name;
        EXPECT_DOUBLE_EQ(s.z, c.expected.z) << c.name;
        EXPECT_NEAR(s.fov, c.expected.fov, 1e-9) << c.name;
    }
}

TEST_F(Staging, HeroGlidesToItsDialogPlaceAndThePartnerFloatsOpposite) {
    auto* m = rt::create<oMate>(100, 300);
    hero->z = 12;
    d->interlocutor = m;
    faded_in();
    EXPECT_EQ(hero->blacksin, 1);
    EXPECT_DOUBLE_EQ(hero->drawx, 0);
    EXPECT_DOUBLE_EQ(hero->drawy, 200);
    EXPECT_DOUBLE_EQ(hero->drawz, 32);
    // The hero's height is taken off the partner's: at 12 the partner floats at 88.
    EXPECT_EQ(m->z, 100 - 12);
    // Its own presence came in by 0.03 a frame: full after 34 frames.
    EXPECT_EQ(m->dblack, 1);
    EXPECT_DOUBLE_EQ(m->drawx, 100);
    // The camera follows the speaking hero (speaker 0 at creation) by a tenth of the gap.
    EXPECT_GT(d->ctary, 150);
    // Closing a tenth of the gap each frame never overshoots: 100 left becomes 90, then 81. The
    // camera is therefore near 200 but still short of it.
    EXPECT_LT(d->ctary, 200);
}

TEST_F(Staging, MouthsMoveWhileAVoicePlaysExceptWorldBosses) {
    auto* pyramid = rt::create<oPyraboss>(0, 500);
    auto* mother = rt::create<oBossMother>(0, 500);
    auto* bro = rt::create<oMate>(0, 300);
    bro->mouthsn = 1;
    struct {
        const char* name;
        rt::Instance* who;
        DialogFields* body;
        bool moves, held_open;
    } cases[] = {
        {"world boss", pyramid, pyramid, false, false},
        {"story boss", mother, mother, true, false},
        {"mouth frame 1 held open", bro, bro, true, true},
    };
    for (const auto& c : cases) {
        // Starting from a shut mouth lets the world boss's 0 show that draw_begin left it alone.
        c.body->mouth = 0;
        d->interlocutor = c.who;
        d->speaker = 1;
        d->voiceSound = audio::play(68);
        // With the clock fixed, each row meets the same 0.65, so a mouth held open at 1 can be
        // told from one that follows the saw.
        global.GTA = 5;  // saw 0.65: open
        d->draw_begin();
        if (!c.moves) EXPECT_EQ(c.body->mouth, 0) << c.name;
        else if (c.held_open) EXPECT_EQ(c.body->mouth, 1) << c.name;
        else EXPECT_NEAR(c.body->mouth, 0.65, 1e-9) << c.name;
        audio::stop(d->voiceSound);
    }
}

TEST_F(Staging, BoxPlaceAndTextHeight) {
    io::set_assets_dir(std::string(BRV_BINARY_DIR) + "/assets");
    init_fonts();
    set_font(0);
    double one = dialog_text_height("ONE LINE");
    double four = dialog_text_height("A#B#C#D");
    EXPECT_EQ(one, 42);
    EXPECT_EQ(four, 168);
    // The scale is 1080 / 750 = 1.44, so x is 540 - 504 = 36. The open box's top is at 1920 - 216
    // = 1704 for three rows and 1643.52 for four, as the extra 42 is scaled too.
    const double s = 1920.0 > 1080 ? 1080 / 750.0 : 0;
    struct {
        const char* name;
        double ys, th, x, y;
    } cases[] = {
        {"closed, 50 s below the screen", 0, 42, 540 - 350 * s, 1920 + 50 * s},
        {"open, three lines", 1, 126, 540 - 350 * s, 1920 - 150 * s},
        {"open, four lines: 42 s taller", 1, 168, 540 - 350 * s, 1920 - 192 * s},
    };
    for (const auto& c : cases) {
        DialogBoxPlace b = dialog_box_place(1080, 1920, c.ys, c.th);
        EXPECT_DOUBLE_EQ(b.s, s) << c.name;
        EXPECT_DOUBLE_EQ(b.x, c.x) << c.name;
        EXPECT_NEAR(b.y, c.y, 1e-9) << c.name;
    }
    global.LANGUAGE = 5;  // "#" is an ordinary character; rows still 42 high
    EXPECT_EQ(dialog_text_height("A#B#C#D"), 42);
    // The count is in characters, not bytes: each Cyrillic letter takes two bytes in UTF-8, so
    // three letters are six bytes. Asking for more than the text holds returns all of it.
    EXPECT_EQ(first_characters("ПРИВЕТ", 3), "ПРИ");
    EXPECT_EQ(first_characters("AB", 5), "AB");
}

}  // namespace
