// The run controller's hint requests, a row per state: which hints are asked for in one step,
// in order (each request is one call; the last one is the hint that stands).
#include "fixture.hpp"

#include "gameplay/input.hpp"

#include <string>
#include <vector>

namespace {

// The defaults describe a run in normal play, held upright, with nothing charged, so a row names
// only what differs. Designated initializers must follow the order of declaration, so a new field
// has to stand where the rows can name it in turn.
struct Row {
    const char* name;
    // run
    double normalPlay = 1, landscape = 0, intro = 0, introTime = 0;
    // hero
    double shieldur = 0, shieldcharge = 0, laserdmg = 0, lasercharge = 0;
    // brainform and disrupted hold back the charge hints 2 and 3, even at a disrupted of 0.5.
    // brainformdur is a separate value that asks for hint 9.
    double brainform = 0, disrupted = 0, firerate = 0, brainformdur = 0;
    // menu (hint 8)
    double play = 1, moveIntro = 1, labBadge = 0, mainPagef = 0, shown = 0;
    // The ids index global.tutorialViewed.
    std::vector<int> seen;  // hints already completed
    // Compared as a whole, so order and repeats count; an empty list means that no request may be
    // made.
    std::vector<int> want;
};

// A charge hint needs both the owned stat and a full charge: shieldur 5 with 0.99 asks for nothing
// more, and a charge of 1 without shieldur does not either. In the intro level the time decides
// first: 1.9 s gives no hint, 2.1 s gives 0 and 6. The rows for hint 8 each take away one
// condition from the case that asks for it.
const Row ROWS[] = {
    {.name = "portrait", .want = {0}},
    {.name = "landscape", .landscape = 1, .want = {1}},
    {.name = "landscape, its own hint seen: no portrait hint", .landscape = 1, .seen = {1}, .want = {}},
    {.name = "portrait hint seen, the landscape one not", .seen = {0}, .want = {}},
    {.name = "not in normal play", .normalPlay = 0, .firerate = 2, .brainformdur = 6, .want = {}},
    {.name = "shield full", .shieldur = 5, .shieldcharge = 1, .want = {0, 2}},
    {.name = "shield nearly full", .shieldur = 5, .shieldcharge = 0.99, .want = {0}},
    {.name = "charge full but no shield owned", .shieldcharge = 1, .want = {0}},
    {.name = "laser full", .laserdmg = 3, .lasercharge = 1, .want = {0, 3}},
    {.name = "both full, in order", .shieldur = 5, .shieldcharge = 1, .laserdmg = 3, .lasercharge = 1,
     .want = {0, 2, 3}},
    {.name = "both full in brainform", .shieldur = 5, .shieldcharge = 1, .laserdmg = 3, .lasercharge = 1,
     .brainform = 1, .want = {0}},
    {.name = "both full while corned", .shieldur = 5, .shieldcharge = 1, .laserdmg = 3, .lasercharge = 1,
     .disrupted = 0.5, .want = {0}},
    {.name = "fire rate then brainform", .firerate = 1, .brainformdur = 6, .want = {0, 7, 9}},
    {.name = "fire rate below one bonus", .firerate = 0.5, .want = {0}},
    {.name = "everything at once", .shieldur = 5, .shieldcharge = 1, .laserdmg = 3, .lasercharge = 1, .firerate = 1,
     .brainformdur = 6, .want = {0, 2, 3, 7, 9}},
    {.name = "seen flags hold", .shieldur = 5, .shieldcharge = 1, .firerate = 1, .brainformdur = 6,
     .seen = {0, 2, 7, 9}, .want = {}},
    {.name = "intro level before 2 s", .intro = 1, .introTime = 1.9, .shieldur = 5, .want = {}},
    {.name = "intro level after 2 s: charges, no fire rate or brainform", .intro = 1, .introTime = 2.1, .shieldur = 5,
     .firerate = 6, .brainformdur = 6, .want = {0, 6}},
    {.name = "intro level, no shield yet", .intro = 1, .introTime = 3, .firerate = 6, .want = {0}},
    {.name = "upgrade hint on the Main page", .normalPlay = 0, .play = 0, .labBadge = 1, .mainPagef = 0.5, .want = {8}},
    {.name = "upgrade hint: in a run", .normalPlay = 0, .play = 1, .labBadge = 1, .mainPagef = 1, .want = {}},
    {.name = "upgrade hint: a hint shown", .normalPlay = 0, .play = 0, .labBadge = 1, .mainPagef = 1, .shown = 1,
     .want = {}},
    {.name = "upgrade hint: title shot not lowered", .normalPlay = 0, .play = 0, .moveIntro = 0, .labBadge = 1,
     .mainPagef = 1, .want = {}},
    {.name = "upgrade hint: no LAB badge", .normalPlay = 0, .play = 0, .mainPagef = 1, .want = {}},
    {.name = "upgrade hint: Main page closed", .normalPlay = 0, .play = 0, .labBadge = 1, .want = {}},
    {.name = "upgrade hint: intro level", .normalPlay = 0, .intro = 1, .play = 0, .labBadge = 1, .mainPagef = 1,
     .want = {}},
    {.name = "upgrade hint: seen", .normalPlay = 0, .play = 0, .labBadge = 1, .mainPagef = 1, .seen = {8}, .want = {}},
};

}  // namespace

// One controller, hero and menu serve the whole table, so the loop writes each state field of Row
// every time; a field left out would leak from the row before.
TEST_F(RunTest, HintRequestsFollowTheStateInOrder) {
    oController& c = start();
    std::vector<int> asked;
    // The hook only records the id. It marks nothing as seen or shown, so one request does not
    // hold back the next in the same step.
    hooks().story.show_tutorial = [&](int id) { asked.push_back(id); };
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.name);
        std::fill(global.tutorialViewed.begin(), global.tutorialViewed.end(), 0.0);
        for (int s : r.seen) global.tutorialViewed[s] = 1;
        c.normalPlay = r.normalPlay;
        global.SCREEN_ORIENTATION = r.landscape;
        global.introLevel = r.intro;
        c.introLevelTime = r.introTime;
        c.play = r.play;
        c.moveIntro = r.moveIntro;
        c.tutorialShow = r.shown;
        oHero& h = hero();
        h.shieldur = r.shieldur, h.shieldcharge = r.shieldcharge, h.laserdmg = r.laserdmg, h.lasercharge = r.lasercharge;
        h.brainform = r.brainform, h.disrupted = r.disrupted, h.firerate = r.firerate, h.brainformdur = r.brainformdur;
        ui().updateAvaliable[2] = r.labBadge;
        ui().pagef[0] = r.mainPagef;
        // Drops what start() or the row before has asked for.
        asked.clear();
        // Called directly, because a whole frame() would also work out normalPlay afresh and
        // overwrite the value from the row.
        tutorial_requests(c);
        EXPECT_EQ(asked, r.want);
    }
}
