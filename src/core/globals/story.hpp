#pragma once
// Globals of the game: dialogs, characters and tutorial hints.

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// One dialog stream: command and argument tokens.
using DialogToken = std::variant<double, std::string>;
using DialogScript = std::vector<DialogToken>;

// A voice bank is a list of sound numbers; the cast, the mates table and the bodies refer to
// the bank itself (never a copy), so random_but_not_last keeps one memory per bank.
using VoiceBank = const std::vector<double>*;

// One slot of a dialog table: empty (the game's -1, no dialog) or one stream. The stream is
// shared, so a playing dialog keeps reading its stream when a rebuild empties the slot.
// Assigning a script stores a new stream; emplace() stores an empty one to append to.
class DialogSlot {
public:
    DialogSlot() = default;
    DialogSlot& operator=(DialogScript s) {
        p_ = std::make_shared<DialogScript>(std::move(s));
        return *this;
    }
    DialogScript& emplace() {
        p_ = std::make_shared<DialogScript>();
        return *p_;
    }
    void reset() { p_.reset(); }
    bool has_value() const { return p_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    DialogScript& operator*() const { return *p_; }
    DialogScript& value() const { return *p_; }
    DialogScript* operator->() const { return p_.get(); }
    const std::shared_ptr<DialogScript>& stream() const { return p_; }
    // Two slots are equal when both are empty or both hold equal streams.
    friend bool operator==(const DialogSlot& a, const DialogSlot& b) {
        return a.has_value() == b.has_value() && (!a.has_value() || *a.p_ == *b.p_);
    }

private:
    std::shared_ptr<DialogScript> p_;
};

// Levels 0..50 have a slot in each dialog table.
constexpr int DIALOG_SLOTS = 51;
using DialogTable = std::array<DialogSlot, DIALOG_SLOTS>;

// Columns of a row of the cast table `characters` (column 9, the voice bank, is `voice`).
constexpr int CHARACTER_COLUMNS = 15;
// Columns of a cast record.
enum CharacterColumn : int {
    CHARACTER_SKIN = 0,        // row of the pot table
    CHARACTER_HEAD = 1,        // head frame, -1 none
    CHARACTER_EYES = 2,        // eyes frame, -1 none
    CHARACTER_MOUTH = 3,       // mouth frame, -1 none, -2 the head's open-mouth frame instead
    CHARACTER_ACCESSORY = 4,   // -1 or -2 none
    CHARACTER_NAME = 5,        // TEXT entry of the name
    CHARACTER_HUE = 6,         // hue shift of the dialog box
    CHARACTER_TEXTCOL = 7,     // colour of the typed text (BGR)
    CHARACTER_PITCH = 8,       // base pitch of the voice
    CHARACTER_VOICE = 9,       // the voice bank (CharacterRow::voice)
    CHARACTER_JET_UP = 10,
    CHARACTER_JET_DOWN = 11,
    CHARACTER_HEADSPRITE = 12, // sprite of the face sheet
    CHARACTER_HEADOPEN = 13,   // open-mouth head frame, -1 none
    CHARACTER_GUNS = 14,       // 0 hidden, 1 the body's own, 2 turned round
};
constexpr int CHARACTER_RECORDS = 12;
struct CharacterRow {
    std::array<double, CHARACTER_COLUMNS> v{};
    VoiceBank voice = nullptr;  // column 9
};

struct GlobalsStory {
    // Voice banks: sound numbers of the voice samples. Built once, never changed or freed.
    std::vector<double> dialogVoiceAnime;
    std::vector<double> dialogVoiceFemale;
    std::vector<double> dialogVoiceHorse;
    std::vector<double> dialogVoiceMale;
    std::vector<double> dialogVoicePigeon;
    std::vector<double> dialogVoiceReptile;
    std::vector<double> dialogVoiceSnake;
    std::vector<double> dialogVoiceWhisper;
    std::vector<double> phrasesRizuze;  // the hero's phrases

    DialogTable DIALOGS;        // opening dialog of each level
    DialogTable DIALOGS_BOSS;   // boss dialog
    DialogTable DIALOGS_OUTRO;  // after-level dialog

    std::vector<CharacterRow> characters;  // the cast table

    int tutorialsn = 11;                        // number of tutorial hints
    std::vector<double> tutorialViewed = std::vector<double>(11, 0.0);  // 1 once hint i was completed (saved)
};
