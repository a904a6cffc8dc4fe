#include "story/dialogs.hpp"
#include "core/numbers.hpp"

#include "core/globals.hpp"

#include <cmath>
#include <iterator>

namespace {

struct BankDef {
    const char* name;
    std::vector<double> GlobalsStory::*bank;
    std::vector<double> sounds;
};

// The banks in the order they are built; the same in every language.
const BankDef BANKS[] = {
    {"dialogVoiceAnime", &GlobalsStory::dialogVoiceAnime, {86, 87, 88, 89, 90}},
    {"dialogVoiceFemale", &GlobalsStory::dialogVoiceFemale, {59, 60, 61, 62, 63, 64, 65, 66, 67}},
    {"dialogVoiceHorse", &GlobalsStory::dialogVoiceHorse, {83, 84, 85}},
    {"dialogVoiceMale", &GlobalsStory::dialogVoiceMale, {68, 69, 70, 71, 72, 73, 74, 75, 76}},
    {"dialogVoicePigeon", &GlobalsStory::dialogVoicePigeon, {54}},
    {"dialogVoiceReptile", &GlobalsStory::dialogVoiceReptile, {77, 78, 79, 80}},
    {"dialogVoiceSnake", &GlobalsStory::dialogVoiceSnake, {81, 82}},
    {"dialogVoiceWhisper", &GlobalsStory::dialogVoiceWhisper, {104}},
    {"phrasesRizuze", &GlobalsStory::phrasesRizuze, {3, 4, 5}},
};

// The slot of a level, or -1 when the level is not a whole number within the table.
int slot_of(double level) {
    if (!(level >= 0 && level < DIALOG_SLOTS) || std::floor(level) != level) return -1;
    return to_int(level);
}

void empty_tables() {
    for (DialogTable* t : {&global.DIALOGS, &global.DIALOGS_BOSS, &global.DIALOGS_OUTRO})
        for (DialogSlot& slot : *t) slot.reset();
}

}  // namespace

void init_dialogs() {
    // The lists are filled in place: the cast, the mates and the bodies hold their addresses.
    for (const BankDef& b : BANKS) global.*b.bank = b.sounds;
    // Every slot a builder writes exists, 41 and 50 included, and starts empty.
    empty_tables();
}

void free_dialogs() { empty_tables(); }

void set_dialog(DialogTable& table, double level, DialogScript script) {
    int s = slot_of(level);
    if (s >= 0) table[static_cast<size_t>(s)] = std::move(script);
}

std::shared_ptr<DialogScript> dialog_at(const DialogTable& table, double level) {
    int s = slot_of(level);
    return s < 0 ? nullptr : table[static_cast<size_t>(s)].stream();
}

DialogTable* dialog_table(int which) {
    switch (which) {
        case 0: return &global.DIALOGS;
        case 1: return &global.DIALOGS_BOSS;
        case 2: return &global.DIALOGS_OUTRO;
        default: return nullptr;
    }
}

std::string voice_bank_name(VoiceBank bank) {
    for (const BankDef& b : BANKS)
        if (bank == &(global.*b.bank)) return b.name;
    return "";
}

VoiceBank voice_bank_by_name(const std::string& name) {
    for (const BankDef& b : BANKS)
        if (name == b.name) return &(global.*b.bank);
    return nullptr;
}

