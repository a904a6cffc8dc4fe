#pragma once
// What the story subsystem provides to the earlier ones: voice banks, cast table, and the
// dialog builders of each language. Each default builds nothing.

#include <functional>

struct DialogView {
    bool running = false;  // an oDialog exists
    double blacksin = 0;   // eased darkening 0..1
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
    // The running dialog's fade and close-up camera. Default: no dialog.
    std::function<DialogView()> dialog_view = [] { return DialogView{}; };
    // Starts the level's opening dialog when it is due. Default: nothing (no dialog).
    std::function<void()> check_dialog = [] {};
    // Gives every dialog object the new GUI size (and the menus' GUI unit). Default: nothing.
    std::function<void(double w, double h)> dialog_resize = [](double, double) {};
    // Shows the one-time hint id. Default: nothing (no hint, so play is not held).
    std::function<void(int id)> show_tutorial = [](int) {};
    // Menu layer: the hint veil and hint overlay with the cloud conflict chooser
    // (draw_tutorial, in the menu object's scope). Default: draws nothing.
    std::function<void()> draw_tutorial = [] {};
    // Menu layer: the dialog's SKIP button. Default: draws nothing.
    std::function<void()> draw_dialog_skip = [] {};
};
