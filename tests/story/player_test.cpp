// The dialog player: its commands, its timings, taps and skips, its end and the hand-back.

#include "fixture.hpp"
#include "gameplay/actors/projectiles.hpp"
#include "platform/input/input.hpp"
#include "platform/kits/analytics.hpp"

#include <cmath>

namespace {

using S = std::string;
using Player = StoryTest;

// The label of the last "Dialog finished" event, or "" when none was sent.
std::string finished_label() {
    // The loop runs through to the end, so the newest matching event wins when a test has finished
    // several dialogs. The argument count is checked before the indexing because other events may
    // carry fewer.
    std::string label;
    for (const kits::KitEvent& e : kits::events())
        if (e.args.size() >= 3 && e.args[0] == "Dialog finished") label = e.args[2];
    return label;
}

TEST_F(Player, SpeakTakesTheHeroRecordAndCountsCharacters) {
    // Ten Cyrillic letters of two bytes each and the one-byte # make 21 bytes but 11 characters.
    oDialog* d = play({S("/speak"), 0.0, S("ПРИВЕТ#ДРУГ")});
    frame();
    EXPECT_EQ(d->speaker, 0);
    EXPECT_EQ(d->nametxt, "RIZUZE");
    EXPECT_EQ(d->txtcol, 13127728);
    EXPECT_EQ(d->boxHue, 0);
    EXPECT_EQ(d->voiceSample, &global.dialogVoiceMale);
    EXPECT_EQ(d->txtl, 11);  // characters, not bytes
    EXPECT_EQ(d->printed, 0);
    // The text holds the stream until a tap, with the position already past the command and its
    // two arguments.
    EXPECT_EQ(d->wait, 1);
    EXPECT_EQ(d->pos, 3);
}

TEST_F(Player, CreateDressesAMateAndTheInterlocutorSpeaksWithItsVoice) {
    // Commands run on within one frame until a text stops them, so everything up to "HI" has taken
    // effect after a single frame(). The new name has to come before "/speak" for the box to show
    // it.
    oDialog* d = play({S("/create"), 4.0, S("/moveifcreated"), 30.0, 400.0, S("/moveito"), 60.0, 300.0,
                       S("/setihp"), 7.0, S("/rename"), S("EGG"), S("/blackfi"), S("/speak"), 1.0, S("HI"),
                       S("/add"), S(" THERE")});
    frame();
    auto* m = rt::first<oMate>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(d->interlocutor.id(), m->id());
    EXPECT_EQ(m->ai, 0);
    EXPECT_EQ(m->character_id, 4);
    EXPECT_EQ(m->name, "EGG");
    EXPECT_EQ(m->x, 30);
    EXPECT_EQ(m->y, 400);
    // "/moveifcreated" put the body in place at once, while "/moveito" only sets the point it
    // heads for.
    EXPECT_EQ(m->dialogxp, 60);
    EXPECT_EQ(m->dialogyp, 300);
    EXPECT_EQ(m->hp, 7);
    EXPECT_EQ(m->hpp, 7);
    EXPECT_EQ(d->nametxt, "EGG");
    EXPECT_EQ(d->boxHue, -0.195);
    EXPECT_EQ(d->txtcol, 3063648);
    EXPECT_EQ(d->voiceSample, &global.dialogVoiceReptile);
    EXPECT_EQ(d->txt, "HI");  // "/add" waits for the next tap
    faded_in();
    tap();     // completes "HI"
    tap_on();  // goes on
    EXPECT_EQ(d->txt, "HI THERE");
    // The appended text is counted in with the old one: 2 characters and 6 more.
    EXPECT_EQ(d->txtl, 8);
    // A second "/create" of the same record takes the body already showing it.
    global.DIALOGS[3] = DialogScript{S("/create"), 4.0};
    EXPECT_FALSE(start_dialog(0, 0, 0));  // one dialog at a time
}

TEST_F(Player, FreeDestroyAndMoves) {
    auto* e = rt::create<oEnemyShooter>(10, 20);
    e->dialogf = 0.5;  // it was in its close-up
    auto* other = rt::create<oEnemyMelee>(5, 5);
    // The id is taken now because the stream destroys this body; afterwards the pointer must not
    // be used, and only a lookup by id can tell that it is gone.
    const auto other_id = other->id();
    // Kind 13 finds the shooter, which "/freei" then releases into django; kind 14 finds the melee
    // enemy, which is destroyed. With no interlocutor left, "/shootonce" reaches the released
    // shooter.
    oDialog* d = play({S("/customi"), 13.0, S("/freei"), S("/customi"), 14.0, S("/destroy"), S("/movehto"), 40.0,
                       100.0, S("/moveh"), 12.0, S("/lower"), S("/shootonce"), 2.5, S("/wait")});
    // The fixture starts with 1, so it is cleared to let the effect of "/lower" show.
    ctl->moveIntro = 0;
    frame();
    EXPECT_EQ(d->django.id(), e->id());
    EXPECT_TRUE(d->interlocutor.empty());
    EXPECT_EQ(d->speaker, -1);
    EXPECT_EQ(rt::runtime().find(other_id), nullptr);
    EXPECT_EQ(hero->dialogxp, 40);
    EXPECT_EQ(hero->dialogyp, 100);
    // "/moveh" moves the hero at once, whereas "/movehto" before it only set the target.
    EXPECT_EQ(hero->x, 12);
    EXPECT_EQ(ctl->moveIntro, 1);
    EXPECT_EQ(e->shootonce, 2.5);
    // The released body slides back: django is dropped once its close-up is gone.
    int slide = frames_until(20, [&] { return d->django.empty(); });
    EXPECT_GE(slide, 4);
    EXPECT_LE(slide, 5);
}

TEST_F(Player, BossCommands) {
    auto* b = rt::create<oBossIlluminaptor>(0, 500);
    // The controller holds its boss as an id in a double, with 0 for none, and "/boss" makes that
    // body the interlocutor.
    ctl->boss = static_cast<double>(b->id());
    oDialog* d = play({S("/boss"), S("/specialboss"), S("/xto"), 35.0, S("/horsereveal"), S("/wait")});
    frame();
    EXPECT_EQ(d->interlocutor.id(), b->id());
    EXPECT_EQ(b->skyfall, 1);
    EXPECT_EQ(b->xto, 35);
    EXPECT_EQ(b->maskTime, 0.01);
    EXPECT_EQ(b->headsprite, 130);
    EXPECT_EQ(b->headsn, 1);
    EXPECT_EQ(b->headmouthsn, 2);
    EXPECT_EQ(b->eyessn, 3);
    // This hue and the voice below are the ones record 4 gives in the "/create" test, so after the
    // reveal the boss speaks as that character.
    EXPECT_EQ(b->dialogHue, -0.195);
    EXPECT_EQ(b->voiceSample, &global.dialogVoiceReptile);
}

TEST_F(Player, SkyfallAndCorned) {
    auto* dis = rt::create<oEnemyDisruptor>(20, 300);
    dis->z = 6;
    // "/skyfalle" takes a kind, x and y and makes the new body the interlocutor. "/corned" uses
    // the disruptor already in the world, which fires the bullet checked below.
    oDialog* d = play({S("/skyfalle"), 10.0, 50.0, 250.0, S("/corned"), S("/skyfalliexit"), S("/brainform"),
                       S("/wait")});
    frame();
    auto* e = rt::cast<oEnemy>(d->interlocutor.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->rt::Instance::kind(), static_cast<int>(KindId::oEnemy));
    EXPECT_EQ(e->x, 50);
    EXPECT_EQ(e->y, 250);
    EXPECT_EQ(e->skyfall, 0);  // it beamed down, then "/skyfalliexit" sends it up
    EXPECT_EQ(e->skyfallSign, 0);
    EXPECT_EQ(e->dblack, 0.03);  // from 0, coming in by 0.03 a frame
    auto* bullet = rt::first<oBullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->x, 20);
    // The muzzle is at 275; after one step at a speed of -10 the bullet is at 265. The tolerance
    // of 11 admits both.
    EXPECT_NEAR(bullet->y, 300 - 25, 11);  // fired from y - R; it may have flown one step since
    EXPECT_EQ(bullet->z, dis->z + 4);  // the body bobs about its height in its own step
    EXPECT_EQ(bullet->vsped, -10);
    EXPECT_EQ(bullet->my, 0);
    EXPECT_EQ(bullet->disrupt, 1);
    EXPECT_EQ(bullet->color, 16768443);
    EXPECT_EQ(bullet->model, 94);
    // The staged shot is for show and takes no health from whatever it meets.
    EXPECT_EQ(bullet->damage, 0);
    EXPECT_EQ(hero->brainformDialog, 1);
    EXPECT_EQ(hero->brainform, 4);
    EXPECT_EQ(hero->brainformdur, 4);
}

struct Timing {
    const char* name;
    double TA, slomo;
    int frames_lo, frames_hi;
};

TEST_F(Player, FadeInTakesAbout34FramesAndFadeOutAbout50) {
    const Timing cases[] = {{"60 fps", 1, 1, 34, 34}, {"30 fps", 2, 1, 17, 17}};
    for (const Timing& c : cases) {
        rt::destroy(dlg());
        ctl->dialog = 0;
        play({S("/lower")});
        int in = frames_until(100, [&] { return dlg()->black == 1 || dlg()->start == 0; }, c.TA, c.slomo);
        // The stream ran out at once, so the fade turns round after the first frame.
        EXPECT_EQ(in, 1) << c.name;
    }
    rt::destroy(dlg());
    // "/wait" keeps the stream from running out, so this time the fade-in can reach 1 instead of
    // turning round.
    play({S("/wait")});
    EXPECT_EQ(frames_until(100, [&] { return dlg()->black == 1; }), 34);
    tap();  // the stream has ended: fades out from 1
    // The count starts after the frame of the tap, in which the dialog has already begun to close.
    int out = frames_until(100, [&] { return dlg() == nullptr; });
    EXPECT_GE(out, 49);
    EXPECT_LE(out, 51);
    EXPECT_EQ(ctl->dialog, 0);
}

TEST_F(Player, TypingIsTwentyCharactersASecondAtMostOneAFrame) {
    const struct {
        const char* name;
        double TA;
        int frames_per_second;
        // A character is due every 3 ticks. At 60 fps that is each third frame, so 20 a second. At
        // 30 fps a frame is 2 ticks, so one comes in every second frame, and the tick left over is
        // not carried on: 15 a second.
        double typed;
    } cases[] = {{"60 fps", 1, 60, 20}, {"30 fps", 2, 30, 15}};
    for (const auto& c : cases) {
        if (dlg()) rt::destroy(dlg());
        ctl->dialog = 0;
        // A hundred characters are far more than a second can type, so the text cannot run out
        // while it is measured.
        oDialog* d = play({S("/speak"), 0.0, S(std::string(100, 'A'))});
        ASSERT_GT(frames_until(200, [&] { return d->txtf == 1; }, c.TA), 0) << c.name;
        // Counted from the moment the box is fully open, so characters typed before that do not
        // matter.
        double at_open = d->printed;
        for (int i = 0; i < c.frames_per_second; ++i) frame(c.TA);
        EXPECT_NEAR(d->printed - at_open, c.typed, 1) << c.name;
    }
}

TEST_F(Player, TapCompletesThenContinues) {
    oDialog* d = play({S("/speak"), 0.0, S("HELLO THERE"), S("/speak"), 0.0, S("AGAIN")});
    faded_in();
    // The tap has to find the line partly typed: more than two characters, but not yet all eleven.
    frames_until(30, [&] { return d->printed > 2; });
    tap();
    EXPECT_EQ(d->printed, d->txtl);
    EXPECT_EQ(d->txt, "HELLO THERE");
    // The line is complete now, so this tap releases the stream, and the extra frame runs the next
    // "/speak".
    tap_on();
    EXPECT_EQ(d->txt, "AGAIN");
    EXPECT_EQ(d->printed, 0);
}

TEST_F(Player, DelayCountsRealTimeInSlowMotion) {
    oDialog* d = play({S("/delay"), 1.0, S("/speak"), 0.0, S("X")});
    // Position 5 is past the delay and the whole "/speak". Unslowed time reaches one second in 60
    // frames; counted in slowed time it would take 60000, far beyond the limit of 100.
    int n = frames_until(100, [&] { return d->pos == 5; }, 1, 0.001);
    EXPECT_GE(n, 60);
    EXPECT_LE(n, 62);
}

TEST_F(Player, WaitForDeathGoesOnAlittleAfterOneSecond) {
    oDialog* d = play({S("/waitfordeath"), S("/speak"), 0.0, S("X")});
    // frame() clears the tap at its end, so the first of the frames below sees it, just as the
    // stream starts to wait.
    ctl->mediumtap = 1;  // taps are ignored meanwhile
    int n = frames_until(100, [&] { return d->pos > 1; });
    EXPECT_GE(n, 61);
    EXPECT_LE(n, 63);
}

TEST_F(Player, WaitEopGoesOnWhenTheLastCharacterIsTyped) {
    // "/waiteop" stands before the text it affects: that text moves on by itself once it is fully
    // typed.
    oDialog* d = play({S("/waiteop"), S("/speak"), 0.0, S("ABCDEF"), S("/speak"), 0.0, S("NEXT")});
    faded_in();
    tap();  // neither completes nor skips
    EXPECT_LT(d->printed, 6);
    EXPECT_EQ(d->txt, "ABCDEF");
    // The text must not change while characters are missing. The loop ends in the frame that types
    // the sixth, and the single frame after it brings the next text without a tap.
    while (d->printed < 6) {
        EXPECT_EQ(d->txt, "ABCDEF");
        frame();
    }
    frame();
    EXPECT_EQ(d->txt, "NEXT");
}

TEST_F(Player, SpeakMinusOneClosesTheBoxWithoutATap) {
    // "/speak" with -1 takes no text argument and does not wait, so the stream runs straight on to
    // "/delay".
    oDialog* d = play({S("/speak"), 0.0, S("A"), S("/speak"), -1.0, S("/delay"), 0.5, S("/speak"), 0.0, S("B")});
    faded_in();
    frames_until(30, [&] { return d->printed == 1; });
    tap_on();
    EXPECT_EQ(d->speaker, -1);
    // The delay is set and counted down once in the same step, the second one of tap_on(), so one
    // frame is already gone.
    EXPECT_EQ(d->delay, 0.5 - global.FTA);
}

TEST_F(Player, SkipDuringTheFadeInRunsEverythingInOneFrame) {
    oDialog* d = play({S("/create"), 1.0, S("/speak"), 1.0, S("ONE"), S("/movei"), 5.0, 6.0, S("/brainform"),
                       S("/speak"), 0.0, S("TWO"), S("/wait")});
    frame();
    // The stream has stopped at "ONE": two tokens for "/create" and three for "/speak".
    EXPECT_EQ(d->pos, 5);
    // Set directly, as the skip button would do. The next step then runs through texts and waits
    // alike, but still carries out the commands between them, so the scene ends with its moves and
    // brainform in effect.
    d->skip = 1;
    frame();
    EXPECT_EQ(d->pos, d->size);
    EXPECT_EQ(d->start, 0);
    EXPECT_EQ(hero->brainformDialog, 1);
    EXPECT_EQ(rt::first<oMate>()->x, 5);
    double stood = d->black;
    // At about 34 frames for a full fade-in, two frames reach no more than some 0.06.
    EXPECT_LT(stood, 0.1);
    // A fade-out from full black takes about 50 frames; ten are enough here only because it starts
    // from the small value reached so far.
    EXPECT_GT(frames_until(10, [&] { return dlg() == nullptr; }), 0);  // fades out from where it stood
    EXPECT_EQ(finished_label(), "Skipped");
}

TEST_F(Player, EndOfStream) {
    oDialog* d = play({S("/speak"), 0.0, S("A")});
    faded_in();
    frames_until(30, [&] { return d->printed == 1; });
    frame();
    // The position is at the end of the stream, but a text still waiting for its tap keeps the
    // dialog open.
    EXPECT_EQ(d->start, 1);  // the last text waits for its tap
    tap();
    EXPECT_EQ(d->start, 0);  // the end test follows the tap in the same step
    rt::destroy(d);
    // There is no interlocutor, so "/destroy" has nothing to remove. It serves as a last command
    // that does not wait for a tap.
    d = play({S("/speak"), 0.0, S("A"), S("/destroy")});
    faded_in();
    frames_until(30, [&] { return d->printed == 1; });
    tap_on();
    EXPECT_EQ(d->start, 0);  // a continuing last command ends without another tap
    EXPECT_EQ(finished_label(), "Finished");
}

TEST_F(Player, CheckDialogPlaysEachLevelOnceAndLevelOneUntilLowered) {
    set_dialog(global.DIALOGS, 1, {S("/wait")});
    set_dialog(global.DIALOGS, 2, {S("/wait")});
    // Level 2 starts while it is above the finished level and not once it is reached. Level 1
    // starts despite being finished as long as moveIntro is 0. The last row shows that being above
    // the finished level is not enough by itself.
    struct {
        double level, finished, moveIntro;
        bool starts;
    } cases[] = {{2, 1, 1, true}, {2, 2, 1, false}, {1, 1, 0, true}, {1, 1, 1, false}, {3, 2, 1, false}};
    for (const auto& c : cases) {
        // The removal marks the level as seen, so the old dialog must go before dialogsFinished is
        // set for the next case.
        if (dlg()) rt::destroy(dlg());
        ctl->dialog = 0;
        ctl->level = c.level;
        ctl->dialogsFinished = c.finished;
        ctl->moveIntro = c.moveIntro;
        check_dialog();
        EXPECT_EQ(dlg() != nullptr, c.starts) << c.level << " " << c.finished;
        EXPECT_EQ(ctl->dialog, c.starts ? 1 : 0);
        // check_dialog() takes no arguments and asks for the change of music itself.
        if (dlg()) {
            EXPECT_EQ(dlg()->changeMusic, 1);
        }
    }
}


// The level and the saved level go in; saved_after and page are what must stand once the dialog is
// gone. With nextLevel 1 the dialog closes a level, with 0 it opens one.
struct HandBack {
    const char* name;
    double level, saved;
    bool boss;
    double nextLevel;
    double saved_after, page;
};

TEST_F(Player, HandBack) {
    // Closing levels 3 and 10 raises the saved level to 4 and 11, while at 40 it stays, though
    // page 6 opens there too. With nextLevel 0 neither the saved level nor the page changes, boss
    // or not.
    const HandBack cases[] = {
        {"after level 3", 3, 3, false, 1, 4, 6},
        {"after level 10", 10, 10, false, 1, 11, 6},
        {"after level 40", 40, 40, false, 1, 40, 6},
        {"level start, no boss", 5, 5, false, 0, 5, 0},
        {"boss up", 5, 5, true, 0, 5, 0},
    };
    for (const HandBack& c : cases) {
        ctl->level = c.level;
        global.SECURE_LEVEL = c.saved;
        // Raised beforehand, so that the hand-back can be seen to clear it after a level and to
        // leave it alone otherwise.
        ctl->endOfLevel = 1;
        ui->page = 0;
        ui->abilitiesRoulette = 0;
        auto* b = c.boss ? rt::create<oPyraboss>(0, 500) : nullptr;
        ctl->boss = b ? static_cast<double>(b->id()) : 0;
        auto* m = rt::create<oMate>(0, 0);
        // A mate made by "/create" has its ai at 0 during the dialog; the hand-back has to switch
        // it on again.
        m->ai = 0;
        auto* foot = rt::create<oEnemyMelee>(0, 1000);  // far enough not to walk off the road meanwhile
        // A stream of one command that does not wait runs out at once, so the dialog closes
        // without a tap.
        set_dialog(global.DIALOGS, c.level, {S("/lower")});
        ASSERT_TRUE(start_dialog(0, 0, c.nextLevel)) << c.name;
        ASSERT_GT(frames_until(200, [&] { return dlg() == nullptr; }), 0) << c.name;
        EXPECT_EQ(ctl->dialog, 0) << c.name;
        EXPECT_EQ(ctl->dialogsFinished, c.level) << c.name;
        EXPECT_EQ(global.SECURE_LEVEL, c.saved_after) << c.name;
        EXPECT_EQ(ui->page, c.page) << c.name;
        // Which of these deal the ability roulette is for the roulette's tests:
        // choose_abilities is a stand-in that deals nothing until the roulette lands.
        EXPECT_EQ(ctl->endOfLevel, c.nextLevel == 1 ? 0 : 1) << c.name;
        EXPECT_EQ(m->ai, 1) << c.name;
        // The hand-back sets the enemy moving in each of the cases, also while a boss is up.
        EXPECT_EQ(foot->vsped, -0.5) << c.name;
        rt::destroy(b);
        rt::destroy(m);
        rt::destroy(foot);
    }
}

TEST_F(Player, LevelStartSwitchesToTheWorldsGameMusic) {
    // The world indexes this list from zero, so world 1 takes 108.
    ctl->gameMusic = {107, 108};
    global.world = 1;
    audio::Play p;
    p.loop = true;
    // The playing sound is neither of the two in the list, so a change cannot be missed. Its voice
    // is kept in a variable because the controller's field will hold the new one.
    ctl->music = audio::play(109, p);
    int before = ctl->music;
    oDialog* d = play({S("/lower")}, 1, 0);
    frame();
    EXPECT_EQ(d->musicFade, 1);
    ASSERT_GT(frames_until(200, [&] { return dlg() == nullptr; }), 0);
    EXPECT_FALSE(audio::is_playing(before));
    EXPECT_EQ(audio::voice_sound(ctl->music), 108);
}

// --- faults ---

TEST_F(Player, ARebuildDoesNotFreeThePlayingStream) {
    oDialog* d = play({S("/speak"), 0.0, S("ONE"), S("/speak"), 0.0, S("TWO")});
    faded_in();
    // The slot in the table is emptied, yet the dialog still reads its second text: the running
    // player must hold on to its stream itself and not go back to the table.
    free_dialogs();
    EXPECT_FALSE(global.DIALOGS[2]);
    tap();
    tap_on();
    EXPECT_EQ(d->txt, "TWO");
}

TEST_F(Player, StoppedRunSkipsTheLevelAdvance) {
    ctl->level = 3;
    global.SECURE_LEVEL = 3;
    ctl->dialogsFinished = 2;
    set_dialog(global.DIALOGS_OUTRO, 3, {S("/wait")});
    // Closed normally, this dialog would raise the saved level from 3 to 4 and open page 6, as the
    // hand-back test shows for the same level.
    ASSERT_TRUE(start_dialog(2, 0, 1));
    frame();
    ctl->play = 0;  // a cloud copy was adopted
    // A value unlike the level, to show that the removal does not write 3 over it when the run has
    // stopped.
    ctl->dialogsFinished = 7;
    frame();
    // The dialog is gone after a single step, without a fade-out.
    EXPECT_EQ(dlg(), nullptr);
    EXPECT_EQ(ctl->dialog, 0);
    EXPECT_EQ(global.SECURE_LEVEL, 3);
    EXPECT_EQ(ui->page, 0);
    EXPECT_EQ(ui->abilitiesRoulette, 0);
    EXPECT_EQ(ctl->dialogsFinished, 7);
}

TEST_F(Player, MalformedStreamsDropTheRest) {
    auto* stand = rt::create<oEnemy>(0, 0);
    stand->character_id = 9;
    const struct {
        const char* name;
        DialogScript s;
    } cases[] = {
        {"unknown command", {S("/dance"), S("/lower")}},
        {"a number where a command is", {3.0, S("/lower")}},
        {"missing argument at the end", {S("/movei"), 5.0}},
        {"text for a number", {S("/setihp"), S("many"), S("/lower")}},
        {"number for a text", {S("/rename"), 4.0, S("/lower")}},
        {"record 12", {S("/create"), 12.0, S("/lower")}},
        {"record 2.5", {S("/create"), 2.5, S("/lower")}},
        {"sky-fall of the run controller", {S("/skyfalle"), 1.0, 0.0, 0.0, S("/lower")}},
        {"custom of the dialog kind", {S("/customi"), 49.0, S("/lower")}},
        {"speaker 2", {S("/speak"), 2.0, S("X"), S("/lower")}},
        {"speak without its text", {S("/speak"), 0.0}},
    };
    for (const auto& c : cases) {
        if (dlg()) rt::destroy(dlg());
        ctl->dialog = 0;
        // In most cases a "/lower" follows the faulty part, and it would set this to 1. Staying at
        // 0 proves that the rest of the stream was dropped and not resumed at the next command.
        ctl->moveIntro = 0;
        // One case asks for the controller's own kind to fall from the sky; the count shows that
        // no second controller is made.
        int controllers = rt::count<oController>();
        oDialog* d = play(c.s);
        frame();
        // A bad command moves the position to the end and leaves the dialog waiting, so the player
        // can still tap it away.
        EXPECT_EQ(d->pos, d->size) << c.name;
        EXPECT_EQ(d->wait, 1) << c.name;
        EXPECT_EQ(ctl->moveIntro, 0) << c.name;
        EXPECT_EQ(rt::count<oController>(), controllers) << c.name;
        // Records 12 and 2.5 are refused before a body is made for them.
        EXPECT_EQ(rt::count<oMate>(), 0) << c.name;
    }
}

TEST_F(Player, CustomOfAMissingKindEndsTheDialog) {
    oDialog* d = play({S("/customi"), 30.0, S("/speak"), 1.0, S("I AM NIBIRU")});
    frame();
    EXPECT_EQ(d->pos, d->size);
    // With no body of that kind in the world the dialog starts to close in the same frame, without
    // showing the text or waiting for a tap.
    EXPECT_EQ(d->start, 0);
    rt::destroy(d);
    // The same stream plays normally once the planet exists.
    auto* planet = rt::create<oNibiruBoss>(0, 900);
    d = play({S("/customi"), 30.0, S("/speak"), 1.0, S("I AM NIBIRU")});
    frame();
    EXPECT_EQ(d->interlocutor.id(), planet->id());
    EXPECT_EQ(d->nametxt, "BOSS");
    EXPECT_EQ(d->voicePitch, 0.7);
}

TEST_F(Player, NoStreamStartsNothing) {
    // The first argument picks the table: 0 for the level's start, 1 for its boss, 2 for its end.
    // This level has no boss stream, and 5 names no table.
    EXPECT_FALSE(start_dialog(1, 0, 0));
    EXPECT_FALSE(start_dialog(5, 0, 0));
    ctl->level = 45;
    EXPECT_FALSE(start_dialog(1, 0, 0));
    EXPECT_EQ(dlg(), nullptr);
    EXPECT_EQ(ctl->dialog, 0);
}

}  // namespace

namespace {

TEST_F(Player, TypingClicksAndVoices) {
    oDialog* d = play({S("/speak"), 0.0, S("ABCDEFGHIJ"), S("/speak"), 0.0, S("KLMNOPQRST")});
    ASSERT_GT(frames_until(100, [&] { return d->printed == 1; }), 0);
    // Counts the voices whose sound number lies from lo to hi, both included, since clicks and
    // voice samples come from ranges of sounds.
    auto sounds_playing = [](int lo, int hi) {
        int n = 0;
        for (const audio::VoiceInfo& v : audio::voices()) n += v.sound >= lo && v.sound <= hi;
        return n;
    };
    EXPECT_EQ(sounds_playing(57, 58), 1);  // a click on the first character
    ASSERT_TRUE(audio::is_playing(d->voiceSound));
    int sample = audio::voice_sound(d->voiceSound);
    EXPECT_GE(sample, 68);
    EXPECT_LE(sample, 76);
    EXPECT_NEAR(audio::pitch(d->voiceSound), 1, 0.05);
    int first = d->voiceSound;
    // One tap completes the line and the next brings the second text, which has no voice until its
    // first character is typed.
    tap();
    tap_on();
    EXPECT_EQ(d->voiceSound, -1);  // the old sample plays out untracked
    ASSERT_GT(frames_until(100, [&] { return d->printed == 1; }), 0);
    EXPECT_NE(d->voiceSound, first);
    EXPECT_TRUE(audio::is_playing(d->voiceSound));
}

TEST_F(Player, CreationLowersMusicAndEngine) {
    global.musicGain = 0.8;
    ctl->music = audio::play(107);
    hero->engineSound = audio::play(109);
    play({S("/wait")});
    // Only the sound advances here. One second is enough for the gains to reach their targets,
    // while the dialog takes no step.
    for (int i = 0; i < 60; ++i) audio::update(1.0 / 60);
    // Three tenths of the player's music gain: 0.8 * 0.3 = 0.24. The engine goes from full gain to
    // 0.3.
    EXPECT_NEAR(audio::gain(ctl->music), 0.24, 1e-6);
    EXPECT_NEAR(audio::gain(hero->engineSound), 0.3, 1e-6);
    EXPECT_EQ(ctl->dialog, 1);
    // The hero's place is set when the dialog is created, before its first step.
    EXPECT_EQ(hero->dialogxp, 0);
    EXPECT_EQ(hero->dialogyp, 200);
}

}  // namespace

namespace {

TEST_F(Player, SkipButtonAtTheTopLeftTakesEffectInTheNextStep) {
    const struct {
        const char* name;
        double x, y;
        bool skips;
    } cases[] = {
        {"on the arrow", 40, 40, true},
        {"lower edge of the area", 200, 60 + 90 - 1, true},
        {"right of it", 300, 40, false},
        {"below it", 40, 400, false},
    };
    for (const auto& c : cases) {
        if (dlg()) rt::destroy(dlg());
        ctl->dialog = 0;
        oDialog* d = play({S("/speak"), 0.0, S("A"), S("/speak"), 0.0, S("B")});
        frame();
        // Clears the press and release of the previous case before the new position is pressed.
        input::reset();
        input::script::press(c.x, c.y);
        input::begin_frame();
        frame();
        input::end_frame();
        EXPECT_EQ(d->skip, c.skips ? 1 : 0) << c.name;
        // frame() runs the step phase before the drawing phases, so the stream has not moved yet
        // although the flag is set.
        EXPECT_EQ(d->pos, 3) << c.name;  // the press was seen in the draw-end phase
        input::script::release();
        input::begin_frame();
        frame();
        input::end_frame();
        // The following step acts on the flag and runs past both texts, two times three tokens.
        // Without it the first text keeps waiting.
        EXPECT_EQ(d->pos, c.skips ? 6 : 3) << c.name;
    }
    // The input state outlives the test, so the scripted pointer is cleared for whatever runs
    // next.
    input::reset();
}

TEST_F(Player, GameplayStartsDialogsThroughTheHooks) {
    set_dialog(global.DIALOGS_BOSS, 2, {S("/boss"), S("/wait")});
    EXPECT_FALSE(hooks().story.start_dialog(2, 0, 1));  // no after-level stream at level 2
    EXPECT_TRUE(hooks().story.start_dialog(1, 0, 0));
    EXPECT_EQ(dlg()->size, 2);
    EXPECT_FALSE(hooks().story.start_dialog(1, 0, 0));  // one at a time
    rt::destroy(dlg());
    EXPECT_EQ(ctl->dialogsFinished, 2);  // the removal marks the level's dialogs seen
    // Put back because the removal has just marked level 2 as seen, and check_dialog() would then
    // start nothing.
    ctl->dialogsFinished = 1;
    set_dialog(global.DIALOGS, 2, {S("/wait")});
    hooks().story.check_dialog();
    ASSERT_NE(dlg(), nullptr);
    EXPECT_EQ(dlg()->changeMusic, 1);
}

}  // namespace

namespace {

// The level-2 opening dialog tapped through once a second, as a player would.
TEST_F(Player, LevelTwoOpeningTappedThroughOnceASecond) {
    set_dialog(global.DIALOGS, 2, {S("/create"), 4.0, S("/speak"), 0.0, S("HELLO THERE"), S("/speak"), 1.0, S("HI")});
    check_dialog();
    oDialog* d = dlg();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> names;
    for (int f = 1; f <= 600 && dlg(); ++f) {
        // Set before the frame, which clears it again at its end, so each tap lasts one frame. The
        // limit of 600 frames gives the scene ten seconds.
        if (f % 60 == 0) ctl->mediumtap = 1;
        frame();
        // The dialog can be removed within the frame, after which d must not be read.
        if (!dlg()) break;
        // A name is added only when it differs from the last one, so the list shows changes of
        // speaker and not frames.
        if (names.empty() || names.back() != d->nametxt) names.push_back(d->nametxt);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RIZUZE", "ILLUMINAPTOR"}));
    EXPECT_EQ(dlg(), nullptr);
    EXPECT_EQ(ctl->dialog, 0);
    EXPECT_EQ(ctl->dialogsFinished, 2);
}

// The level-4 scene in French tapped through once a second: the stranger speaks without a
// name tab, the hero under the hero's French name, then the stranger under the Illuminaptor's.
TEST_F(Player, FrenchLevelFourNamesTheStrangerLate) {
    set_language(0, false);
    set_language(4, true);
    ctl->level = 4;
    ctl->dialogsFinished = 3;
    check_dialog();
    oDialog* d = dlg();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> names;
    for (int f = 1; f <= 3600 && dlg(); ++f) {
        if (f % 60 == 0) ctl->mediumtap = 1;
        frame();
        if (!dlg()) break;
        // The name counts only once its text has started to type, which keeps the states between
        // two lines out of the list. An empty name is recorded as well, for the stranger who has
        // none yet.
        if (d->printed > 0 && (names.empty() || names.back() != d->nametxt)) names.push_back(d->nametxt);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"", "RIZUZE", "", "ILLUMINAPTOR", "RIZUZE", "ILLUMINAPTOR"}));
    EXPECT_EQ(dlg(), nullptr);
    EXPECT_EQ(ctl->dialogsFinished, 4);
}

// The planet's line in German and Japanese is empty: the box opens with nothing to type, and
// the scene waits for a tap.
TEST_F(Player, SilentPlanetOpensTheBoxAndWaitsForATap) {
    for (int language : {2, 5}) {
        SCOPED_TRACE(language);
        if (dlg()) rt::destroy(dlg());
        ctl->dialog = 0;
        set_language(0, false);
        set_language(language, true);
        // The planet must exist before the dialog starts, since a stream that asks for a missing
        // body ends at once.
        auto* planet = rt::create<oNibiruBoss>(0, 900);
        ctl->level = 50;
        ASSERT_TRUE(start_dialog(1, 0, 0));
        oDialog* d = dlg();
        faded_in();
        EXPECT_GT(frames_until(60, [&] { return d->txtf == 1; }), 0) << "the box opens";
        EXPECT_EQ(d->interlocutor.id(), planet->id());
        EXPECT_EQ(d->txt, "");
        // Both are 0, so the line is complete from the start and a single tap can end it.
        EXPECT_EQ(d->printed, d->txtl);
        // Five seconds at 60 fps without a tap: an empty text must not let the scene run on by
        // itself.
        for (int f = 0; f < 300; ++f) frame();
        EXPECT_EQ(d->start, 1) << "it waits";
        EXPECT_EQ(d->txtf, 1);
        tap();
        frame();
        EXPECT_EQ(d->start, 0) << "a tap ends it";
        // Removed so that the next language finds its own planet and not this one.
        rt::destroy(planet);
    }
}

}  // namespace

TEST_F(Player, ADialogThatUsedBrainformHandsBackFourFifthsOfTheChargeAndItsRing) {
    auto* ring = rt::first<oAlphaDraw>();
    if (!ring) ring = rt::create<oAlphaDraw>(0, 0);
    ASSERT_NE(ring, nullptr);
    // Cleared first, so that the 1 at the end can only come from the dialog's brainform and its
    // hand-back.
    ring->brainformVbuffRebuild = 0;
    oDialog* d = play({S("/brainform"), S("/speak"), 0.0, S("A"), S("/wait")});
    frame();
    // The skip runs the rest of the stream at once; brainform was already used in the frame
    // before.
    d->skip = 1;
    frame();
    EXPECT_GT(frames_until(60, [&] { return dlg() == nullptr; }), 0);
    EXPECT_EQ(hero->brainformDialog, 0);
    EXPECT_DOUBLE_EQ(hero->brainformLoading, 0.8);
    EXPECT_EQ(ring->brainformVbuffRebuild, 1) << "the ring is drawn anew at 80 %";
}
