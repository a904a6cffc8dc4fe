/*
 * Runs one dialog on top of the live scene as a state machine advanced once per step. start_stream
 * creates the player and hands it a stream, while create turns down music and engine and copies
 * the current camera. A normal step moves the fade, opens or closes the box, runs commands, types
 * the text and then looks for a reason to release the wait. Once the tokens are used up the fade
 * reverses, and below zero the instance is destroyed and hand_back returns control to the game.
 */
#include "story/oDialog.hpp"
#include "core/numbers.hpp"

#include "core/helpers.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "core/text/utf8.hpp"
#include "core/ui_state.hpp"
#include "gameplay/actors/enemy_singles.hpp"
#include "gameplay/actors/oHero.hpp"
#include "gameplay/actors/oMate.hpp"
#include "gameplay/director.hpp"
#include "gameplay/effects.hpp"
#include "gameplay/music.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/abilities.hpp"
#include "gameplay/progression.hpp"
#include "platform/input/input.hpp"
#include "platform/sys/random.hpp"
#include "render/oAlphaDraw.hpp"
#include "story/dialogs.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double TYPE_PERIOD = 0.05;  // game seconds per typed character
constexpr double VOICE_OVERLAP = 0.15;  // a new voice sample starts when the old one has less left

void fade_music(double gain, double seconds) {
    if (auto* c = rt::first<oController>()) audio::set_gain(c->music, gain, seconds);
}

void fade_engine(double gain, double seconds) {
    if (auto* h = rt::first<oHero>()) audio::set_gain(static_cast<audio::Voice>(h->engineSound), gain, seconds);
}

// Seconds of the voice still to play at its pitch.
double voice_left(int v) {
    if (!audio::is_playing(v)) return 0;
    return (audio::length(v) - audio::position(v)) / std::max(audio::pitch(v), 0.01);
}

}  // namespace

DialogFields* dialog_fields(rt::Instance* i) { return i && i->alive() ? dynamic_cast<DialogFields*>(i) : nullptr; }

DialogFields* oDialog::partner() const { return dialog_fields(interlocutor.get()); }
DialogFields* oDialog::released() const { return dialog_fields(django.get()); }

void oDialog::create() {
    if (auto* c = rt::first<oController>()) c->dialog = 1;
    fade_music(0.3 * global.musicGain, 0.5);
    fade_engine(0.3, 0.5);
    if (auto* ui = rt::first<oUIState>()) {
        ww = ui->ww;
        hh = ui->hh;
        uis = ui->uis;
    }
    if (!(ww > 0 && hh > 0)) {
        ww = global.w;
        hh = global.h;
    }
    if (auto* h = rt::first<oHero>()) {
        h->dialogxp = 0;
        h->dialogyp = 200;
    }
    ctarx = global.tarx;
    ctary = global.tary;
    ctarz = global.tarz;
    cfov = global.camfov;
}

void oDialog::step() {
    oController* c = rt::first<oController>();
    // 1. The fade: in while the stream plays, out after its end.
    if (start == 1) {
        // min lands black on exactly 1, which the == 1 tests here and in handle_waits rely on. At
        // T = 1 that takes 34 steps.
        black = std::min(black + 0.03 * global.T, 1.0);
        blacksin = std::sin(black * PI / 2);
    } else {
        black -= 0.02 * global.T;
        // At black = 1 this gives 1, the value the fade-in ended on, and at 0 it gives 0. Halfway
        // it is about 0.29, against 0.71 on the way in.
        blacksin = 1 - std::sin((1 - black) * PI / 2);
    }
    // 2. The box opens while the speaker is in its close-up.
    const DialogFields* who = speaker == 0 ? static_cast<DialogFields*>(rt::first<oHero>()) : speaker == 1 ? partner() : nullptr;
    bool open = start == 1 && black == 1 && who && who->dialogf > 0;
    txtf = std::clamp(txtf + (open ? 0.1 : -0.1) * global.T, 0.0, 1.0);
    // 3. Removal, at the fade's end or when the run has stopped.
    if (black < 0 || !c || c->play == 0) {
        // Set before rt::destroy, because hand_back reads it to decide whether to record progress,
        // save and move the run on.
        run_stopped_ = !c || c->play == 0;
        rt::destroy(this);
        return;
    }
    run_commands();
    type_text();
    handle_waits();
    // The end test.
    if (pos >= size && (wait == 0 || skip == 1)) {
        start = 0;
        if (changeMusic == 1 && musicFade == 0) {
            fade_music(0, 0.85);
            musicFade = 1;
        }
    }
}

void oDialog::type_text() {
    if (!(printed < txtl) || delay > 0) return;
    // Time gathers even while the box is still opening, so the first character can appear on the
    // step txtf reaches 1. With FT = 0.02 the sum runs 0.02, 0.04, 0.06 and the third step types;
    // the reset to 0 limits this to one character per step.
    ppause += global.FT;
    if (!(ppause >= TYPE_PERIOD && txtf == 1)) return;
    printed += 1;
    ppause = 0;
    if (static_cast<long long>(printed) % 2 == 1) play_nice_sound(sys::irandom(1) == 0 ? 57 : 58, 1, 0);
    // The last character starts no new voice, and a null or empty bank leaves the line with clicks
    // alone.
    if (printed < txtl && voice_left(voiceSound) < VOICE_OVERLAP && voiceSample && !voiceSample->empty()) {
        audio::Play p;
        p.gain = global.soundsGain;
        p.pitch = voicePitch + sys::random_range(-0.05, 0.05);
        voiceSound = audio::play(static_cast<int>(random_but_not_last(*voiceSample)), p);
    }
}

// The reasons to wait are tried in a fixed order and each branch returns, so a tap has no effect
// during a delay, an end-of-phrase wait or a wait for death.
void oDialog::handle_waits() {
    if (delay > 0) {
        delay -= global.FTA;
        if (delay <= 0) wait = 0;
        return;
    }
    if (waitForEndOfPhrase == 1) {
        if (printed == txtl) {
            waitForEndOfPhrase = 0;
            wait = 0;
        }
        return;
    }
    if (waitfordeath == 1) {
        if (!partner()) {
            // The count runs while the interlocutor is gone, so the stream moves on a little over
            // a second after that.
            wfdt += global.FTA;
            if (wfdt > 1) {
                waitfordeath = 0;
                wait = 0;
            }
        }
        return;
    }
    const oController* c = rt::first<oController>();
    bool tap = (c && c->mediumtap == 1) || input::pad_pressed(0, input::PadButton::face1);
    if (!tap || black != 1) return;
    // The first tap completes a line still being typed and the next one releases it. An empty line
    // has 0 of 0 typed and goes at the first tap.
    if (printed < txtl) {
        printed = txtl;
    } else {
        wait = 0;
        voiceSound = -1;  // the sample plays out untracked
    }
}

void oDialog::destroy() {
    if (!handed_back_) hand_back();
}

void oDialog::hand_back() {
    handed_back_ = true;
    oController* c = rt::first<oController>();
    // Taken before after_level_advance can change it, so the closing event reports the level the
    // dialog belonged to.
    double level = c ? c->level : 0;
    if (c) {
        c->dialog = 0;
        // A run stopped by other code keeps the state that code set.
        if (!run_stopped_) c->dialogsFinished = level;
    }
    if (!run_stopped_) save();
    rt::for_each<oMate>([](oMate& m) { m.ai = 1; });
    rt::for_each<oEnemyMelee>([](oEnemyMelee& e) { e.vsped = -0.5; });
    if (auto* h = rt::first<oHero>(); h && h->brainformDialog != 0) {
        h->brainformDialog = 0;
        h->brainformLoading = 0.8;
        if (oAlphaDraw* a = rt::first<oAlphaDraw>()) a->brainformVbuffRebuild = 1;
    }
    fade_engine(1, 1);
    if (!run_stopped_ && c) {
        if (changeMusic == 1) {
            start_game_music(*c);
        } else {
            fade_music(global.musicGain, 1);
        }
        if (nextLevel == 1) {
            after_level_advance();
        } else if (!(c->boss > 0 && rt::runtime().find(to_int<rt::InstanceId>(c->boss)))) {
            choose_abilities();
        }
    }
    anal_event_ext("Dialog finished", std::to_string(static_cast<long long>(level)), skip == 1 ? "Skipped" : "Finished", 0);
}

bool start_stream(std::shared_ptr<const DialogScript> stream, double changeMusic, double nextLevel) {
    // One dialog at a time: a second start while one runs starts nothing.
    if (!stream || rt::exists<oDialog>()) return false;
    auto* d = rt::create<oDialog>(0, 0);
    if (!d) return false;
    // Read before the move below empties stream.
    d->size = static_cast<double>(stream->size());
    d->dialog = std::move(stream);
    d->changeMusic = changeMusic;
    d->nextLevel = nextLevel;
    return true;
}

bool start_dialog(int table, double changeMusic, double nextLevel) {
    const DialogTable* t = dialog_table(table);
    const oController* c = rt::first<oController>();
    if (!t || !c) return false;
    return start_stream(dialog_at(*t, c->level), changeMusic, nextLevel);
}

void check_dialog() {
    const oController* c = rt::first<oController>();
    if (!c) return;
    // With dialogsFinished at 4, level 5 starts its dialog and level 4 does not. Level 1 starts it
    // again as long as moveIntro is 0.
    if (c->level > c->dialogsFinished || (c->level == 1 && c->moveIntro == 0)) start_dialog(0, 1, 0);
}

void dialog_resize(double w, double h) {
    const oUIState* ui = rt::first<oUIState>();
    rt::for_each<oDialog>([&](oDialog& d) {
        d.ww = w;
        d.hh = h;
        // The menus take their unit from the same size right after this call.
        d.uis = ui ? std::min(0.0018 * w, 0.001 * h) : d.uis;
    });
}
