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
    // blacksin of the running oDialog, its eased presence 0..1. Default: 0 (no dialog).
    std::function<double()> blacksin = [] { return 0.0; };
};
