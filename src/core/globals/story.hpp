#pragma once
// Globals of the game: dialogs, characters and tutorial hints.

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One dialog stream: command and argument tokens.
using DialogToken = std::variant<double, std::string>;
using DialogScript = std::vector<DialogToken>;

// Levels 0..50 have a slot in each dialog table; an empty slot is the game's -1 (no dialog).
constexpr int DIALOG_SLOTS = 51;
using DialogTable = std::array<std::optional<DialogScript>, DIALOG_SLOTS>;

// Columns of a row of the cast table `characters` (column 9, the voice bank, is `voice`).
constexpr int CHARACTER_COLUMNS = 15;
struct CharacterRow {
    std::array<double, CHARACTER_COLUMNS> v{};
    std::vector<double> voice;  // column 9: the voice bank, sound numbers
};

struct GlobalsStory {
    // Voice banks: sound numbers of the voice samples.
    std::vector<double> dialogVoiceMale;
    std::vector<double> dialogVoiceAnime;
    std::vector<double> dialogVoicePigeon;
    std::vector<double> phrasesRizuze;  // the hero's phrases

    DialogTable DIALOGS;        // opening dialog of each level
    DialogTable DIALOGS_BOSS;   // boss dialog
    DialogTable DIALOGS_OUTRO;  // after-level dialog

    std::vector<CharacterRow> characters;  // the cast table

    int tutorialsn = 11;                        // number of tutorial hints
    std::vector<double> tutorialViewed = std::vector<double>(11, 0.0);  // 1 once hint i was completed (saved)
};
