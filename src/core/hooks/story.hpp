#pragma once
// What the story subsystem provides to the earlier ones: voice banks, cast table, the
// dialog builders of each language, the start of a dialog and its menu layer. Each default
// builds, starts or draws nothing.

#include <functional>

// What the scene reads of the running dialog (oDialog) besides its fade: the close-up camera,
// the partners and their colours.
struct DialogView {
    double ctarx = 0, ctary = 0, ctarz = 0, cfov = 60;  // the close-up target and field of view
    double interlocutor = -1, django = -1;              // instance ids of the dialog partners
    int dialog_skycol = 0xFFFFFF, dialog_acol = 0x808080;  // colours before the darkening
};

struct StoryHooks {
    std::function<void()> init_dialogs = [] {};
    std::function<void()> init_characters = [] {};
    std::function<void()> init_dialogs_english = [] {};  // also serves Spanish
    std::function<void()> init_dialogs_russian = [] {};
    std::function<void()> init_dialogs_german = [] {};
    std::function<void()> init_dialogs_french = [] {};
    std::function<void()> init_dialogs_japanese = [] {};
    std::function<void()> init_dialogs_portuguese = [] {};
    // Frees every list held in DIALOGS, DIALOGS_BOSS and DIALOGS_OUTRO and sets the slots
    // back to -1; the language switch runs it before a rebuild. Default: nothing.
    std::function<void()> free_dialogs = [] {};
    // Starts the current level's opening dialog when it is due (the caller then reads
    // oController.dialog). Default: starts nothing.
    std::function<void()> check_dialog = [] {};
    // Starts the current level's stream of a table (0 level start, 1 boss, 2 after the
    // level) with the given flags; true when a dialog started. Default: starts nothing, false.
    std::function<bool(int table, double changeMusic, double nextLevel)> start_dialog =
        [](int, double, double) { return false; };
    // Gives every dialog object the new GUI size (and the menus' GUI unit). Default: nothing.
    std::function<void(double w, double h)> dialog_resize = [](double, double) {};
    // Asks for the one-time hint id (as the run controller). Default: nothing (no hint, so
    // play is not held).
    std::function<void(int id)> show_tutorial = [](int) {};
    // Menu layer: the hint veil and the hint of oController.tutorialId, with its completion
    // (in the menu object's scope). Default: draws nothing.
    std::function<void()> draw_tutorial = [] {};
    // Menu layer: the dialog's SKIP button. Default: draws nothing.
    std::function<void()> draw_dialog_skip = [] {};
    // Skips every running dialog, as SKIP does. Default: nothing.
    std::function<void()> skip_dialogs = [] {};
    // The running dialog's close-up camera and partners. Default: no dialog (all neutral).
    std::function<DialogView()> dialog_view = [] { return DialogView{}; };
    // Stores the colours that light the dialog partners (oDialog.dialog_acol, dialog_skycol).
    // Default: nothing.
    std::function<void(int acol, int skycol)> set_dialog_colours = [](int, int) {};
    // blacksin of the running oDialog, its eased presence 0..1. Default: 0 (no dialog).
    std::function<double()> blacksin = [] { return 0.0; };
};
