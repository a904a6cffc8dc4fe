#pragma once
// The dialog player: plays one dialog stream inside the running scene, types its lines into
// the dialog box with clicks and voices, waits for taps and hands the run back at its end.
// At most one exists. Its draw-begin and draw-end handlers (dialog_staging.cpp) place the
// speakers, aim the close-up camera and draw the box.

#include "core/kinds.hpp"
#include "gameplay/actors/dialog_fields.hpp"

#include <memory>
#include <string>

struct oDialog : rt::Instance {
    static constexpr KindId kind = KindId::oDialog;

    std::shared_ptr<const DialogScript> dialog;  // the stream; the player's own reference
    double size = 0;         // tokens in the stream
    double changeMusic = 0;  // level start: the game music starts at the end
    double nextLevel = 0;    // after the level: the end advances the level
    double pos = 0;          // index of the next token
    double wait = 0;         // 1: the interpreter is stopped until released
    double skip = 0;         // 1 once SKIP was pressed
    double start = 1;        // 1 while the stream plays
    double black = 0, blacksin = 0;
    double speaker = 0;      // -1 nobody, 0 the hero, 1 the interlocutor
    std::string txt;
    double txtl = 0;         // length of txt in characters
    double printed = 0;      // characters typed so far
    double ppause = 0;       // game seconds towards the next character
    double txtf = 0;         // open factor of the box
    std::string nametxt;
    double nameWidth = 0;
    double txtcol = 0;
    double boxHue = 0;
    int voiceSound = -1;     // the voice sample now playing (a sound-layer voice), -1 none
    double voicePitch = 1;
    VoiceBank voiceSample = &global.dialogVoiceMale;
    rt::Handle<> interlocutor;
    rt::Handle<> django;
    double delay = 0;
    double waitForEndOfPhrase = 0;
    double waitfordeath = 0;
    double wfdt = 0;
    double musicFade = 0;
    double ctarx = 0, ctary = 0, ctarz = 0, cfov = 60;
    double dialog_acol = 0, dialog_skycol = 0;
    double ww = 0, hh = 0, uis = 1;

    void create() override;
    void destroy() override;     // the hand-back, unless the run stopped
    void step() override;
    void draw_begin() override;  // staging: places, shot, sway, mouths
    void draw_end() override;    // the dialog box

    // The interlocutor's and django's bodies, or null when gone or none.
    DialogFields* partner() const;
    DialogFields* released() const;

    // Runs commands until one stops (or to the end when skipping).
    void run_commands();
    // Types the current text and voices it.
    void type_text();
    // Delays, the waits and the taps.
    void handle_waits();

private:
    bool handed_back_ = false;
    bool run_stopped_ = false;
    void hand_back();
};

// Creates the dialog player with a stream and its flags, unless one already plays or the
// stream is missing. True when a dialog started.
bool start_stream(std::shared_ptr<const DialogScript> stream, double changeMusic, double nextLevel);
// The current level's stream of a table (0 level start, 1 boss, 2 after the level).
bool start_dialog(int table, double changeMusic, double nextLevel);
// The level-start dialog, when the level has one and it is due.
void check_dialog();
// Gives the playing dialog the new GUI size and the menus' GUI unit.
void dialog_resize(double w, double h);
// The menu layer of the playing dialog: its SKIP button (nothing without a dialog).
void draw_dialog_skip();

// DialogFields of any instance that can take part in a dialog, else null.
DialogFields* dialog_fields(rt::Instance* i);
