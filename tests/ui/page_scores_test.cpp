// The Scores page: each control by its touch band and its keys, in a run and after it;
// nothing while the page fades or a modal is open; one press a frame.
#include "hud_fixture.hpp"

#include "ui/page_scores.hpp"

namespace {

// Each test starts on page 6 with its factor at 1, because the page ignores input below that, and
// with a score of 1250, whose doubling and shortening are checked at the end.
class Scores : public Hud {
protected:
    void SetUp() override {
        Hud::SetUp();
        ui->page = 6;
        ui->pagef[6] = ui->pagefc[6] = 1;
        ui->x2Button = 1;
        global.SECURE_SCORES = 1250;
    }
    void draw() { draw_page_scores(*ui); }
};

enum Input { TAP, PAD1, PAD2, PAD3, BACK };

struct Row {
    const char* name;
    double play;
    Input in;
    // Added to 960, so Share is tapped at 960 + 110 = 1070; the pad and key rows leave it at 0.
    double y;  // tap height from the centre (uis 1)
    double page, playAgain, spage;
    const char* event;  // "" none
};

TEST_F(Scores, EachControlDoesWhatItsRowSays) {
    const Row rows[] = {
        {"Double! with no video", 1, TAP, 0, 6, 0, 0, ""},
        {"Share", 1, TAP, 110, 9, 0, 0, "End game button continue/Share"},
        {"Continue", 1, TAP, 210, 0, 0, 0, "End game button continue/Continue"},
        {"Continue by pad", 1, PAD1, 0, 0, 0, 0, "End game button continue/Continue"},
        {"Continue by Backspace", 1, BACK, 0, 0, 0, 0, "End game button continue/Continue"},
        {"no second button in a run", 1, PAD2, 0, 6, 0, 0, ""},
        {"no Exit in a run", 1, TAP, 413, 6, 0, 0, ""},
        {"Upgrades", 1, TAP, 310, 3, 0, 1, "End game button continue/Upgrades"},
        {"Upgrades by pad", 0, PAD3, 0, 3, 0, 1, "End game button end/Upgrades"},
        {"Replay", 0, TAP, 210, 0, 0, 0, "End game button end/Replay"},
        {"Exit", 0, TAP, 413, 0, 0, 0, "End game button end/Exit"},
        {"Exit by pad", 0, PAD2, 0, 0, 0, 0, "End game button end/Exit"},
        {"Exit by Backspace", 0, BACK, 0, 0, 0, 0, "End game button end/Exit"},
    };
    for (const Row& r : rows) {
        // Run again for each row: a row that expects no event checks the whole event list, so
        // nothing from the row before may remain.
        SetUp();
        c->play = r.play;
        switch (r.in) {
            case TAP: tap(540, 960 + r.y); break;
            case PAD1: pad(input::PadButton::face1); break;
            case PAD2: pad(input::PadButton::face2); break;
            case PAD3: pad(input::PadButton::face3); break;
            case BACK: key(8); break;
        }
        draw();
        EXPECT_EQ(ui->page, r.page) << r.name;
        EXPECT_EQ(c->playAgain, r.playAgain) << r.name;
        EXPECT_EQ(c->spage, r.spage) << r.name;
        if (*r.event) EXPECT_TRUE(has_event(r.event)) << r.name;
        else EXPECT_TRUE(events().empty()) << r.name;
    }
}

TEST_F(Scores, ReplayStartsANewRunInThePressAndExitIsNotTestedAfterIt) {
    c->play = 0;
    // The presses are scripted by hand around a single begin_frame, so that the pad button and
    // Backspace reach the page together.
    input::end_frame();
    input::script::connect_pad(0, true);
    input::script::pad_down(input::PadButton::face1);
    input::script::pad_up(input::PadButton::face1);
    input::script::key_down(8);
    input::script::key_up(8);  // Backspace in the same frame would be Exit
    input::begin_frame();
    draw();
    EXPECT_EQ(c->play, 1);
    // Exit plays sound 101 as well, so a second control answering here would make the count 2.
    EXPECT_EQ(count_sound(101), 1);
    EXPECT_FALSE(has_event("End game button end/Exit"));
}

TEST_F(Scores, OneBackspaceRunsExitOnce) {
    c->play = 0;
    key(8);
    draw();
    // No new input comes between the two draws; the page is already 0, and that keeps the same
    // press from running Exit twice.
    draw();  // the page is drawn again while it fades out
    EXPECT_EQ(count_sound(101), 1);
    EXPECT_EQ(ui->page, 0);
}

TEST_F(Scores, NothingAnswersWhileThePageFades) {
    // Just short of fully open while the page is still the current one, so the factor alone must
    // hold the controls back.
    ui->pagef[6] = 0.95;
    tap(540, 960 + 210);
    draw();
    key(8);
    draw();
    EXPECT_EQ(ui->page, 6);
    EXPECT_TRUE(audio::voices().empty());
}

TEST_F(Scores, UnderAModalNoControlAnswersSoTheDoubledScoreIsKept) {
    video_ready = true;
    tap(540, 960);
    draw();
    EXPECT_EQ(videos_asked, std::vector<double>{1});
    EXPECT_TRUE(has_event("End game button end/Double"));  // after a run
    ui->normalUi = 0;  // the video's loading overlay
    // After a run, the tap at 210 is Replay, Backspace is Exit and the third pad button is
    // Upgrades; any of them would otherwise take the page off 6.
    const Input presses[] = {TAP, PAD1, BACK, PAD3};
    for (Input in : presses) {
        if (in == TAP) tap(540, 960 + 210);
        if (in == PAD1) pad(input::PadButton::face1);
        if (in == BACK) key(8);
        if (in == PAD3) pad(input::PadButton::face3);
        draw();
        EXPECT_EQ(ui->page, 6);
    }
    EXPECT_EQ(videos_asked.size(), 1u);
}

TEST_F(Scores, TheScoreIsCopiedOnlyWhileThePageIsCurrent) {
    draw();
    EXPECT_EQ(ui->scores, 1250);
    ui->page = 9;
    global.SECURE_SCORES = 0;
    draw();
    EXPECT_EQ(ui->scores, 1250);  // the Share page still shares it
    // 1250 is cut to 1.2K, not raised to 1.3K; the doubling works on the kept number, 2500, and
    // not on the shortened text, which would give 2.4K.
    EXPECT_EQ(cost2kmb(ui->scores), "1.2K");
    EXPECT_EQ(cost2kmb(2 * ui->scores), "2.5K");
}

}  // namespace
