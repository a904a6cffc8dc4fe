#pragma once
// What the story subsystem provides to the earlier ones: voice banks, cast table, and the
// dialog builders of each language. Each default builds nothing.

#include <functional>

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
    // Starts the level's opening dialog when it is due. Default: nothing (no dialog).
    std::function<void()> check_dialog = [] {};
    // Starts the level's after-level dialog with its nextLevel mark, so that its end advances
    // the level; true when one started. Default: false (no dialog: the level advances at once).
    std::function<bool()> start_outro_dialog = [] { return false; };
    // A body left the road (a mate's removal): a dialog that has it as the hero's partner
    // loses its partner. Default: nothing.
    std::function<void(double id)> forget_interlocutor = [](double) {};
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
