#include "story/dialogs.hpp"

#include "core/globals.hpp"

namespace {
constexpr int EMPTIED_SLOTS = 41;  // levels 0..40; slots 41 and 50 are only ever written by builders
}

void init_dialogs() {
    global.dialogVoiceMale.clear();
    global.dialogVoiceAnime.clear();
    global.dialogVoicePigeon.clear();
    global.phrasesRizuze.clear();
    for (DialogTable* t : {&global.DIALOGS, &global.DIALOGS_BOSS, &global.DIALOGS_OUTRO})
        for (int i = 0; i < EMPTIED_SLOTS; ++i) (*t)[static_cast<size_t>(i)].reset();
}

void free_dialogs() {
    for (DialogTable* t : {&global.DIALOGS, &global.DIALOGS_BOSS, &global.DIALOGS_OUTRO})
        for (auto& slot : *t) slot.reset();
}

void init_dialogs_german() {}
void init_dialogs_french() {}
void init_dialogs_japanese() {}
void init_dialogs_portuguese() {}
