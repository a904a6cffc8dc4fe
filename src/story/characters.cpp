/*
 * A constant table of cast rows is copied into the global table, and the lookups then read only
 * that copy. Each row's voice becomes a pointer into the global banks. The lookups share one
 * record check, so a bad record, or a call before the table is built, gives an empty or zero
 * result.
 */
#include "story/characters.hpp"

#include "core/globals.hpp"

#include <cmath>
#include <iterator>

namespace {

constexpr double WHITE = 16777215;

struct CharacterDef {
    std::array<double, CHARACTER_COLUMNS> v;  // field 9 unused here
    // A member pointer lets the constant table name a bank without needing its address, which is
    // resolved when the rows are built.
    std::vector<double> GlobalsStory::*voice;
};

// skin, head, eyes, mouth, accessory, name, hue, text colour, pitch, -, jet up, jet down,
// head sprite, open-mouth frame, guns
const CharacterDef CAST[CHARACTER_RECORDS] = {
    {{0, 0, 0, 0, 0, 29, 0, 13127728, 1, 0, WHITE, WHITE, 0, -1, 1}, &GlobalsStory::dialogVoiceMale},              // RIZUZE
    {{8, 2, 1, 1, 0, 26, 0.49, 620287, 1.3, 0, 64767, 29439, 0, -1, 1}, &GlobalsStory::dialogVoiceMale},           // BETARD
    {{9, -1, -1, 1, -1, 35, 0.49, 620287, 1.5, 0, 65496, 65358, 0, -1, 0}, &GlobalsStory::dialogVoiceMale},        // 2D CHAN (unused)
    {{0, 0, 2, 2, -1, 28, 0.49, 620287, 1.1, 0, 64767, 29439, 130, -1, 0}, &GlobalsStory::dialogVoiceMale},        // BRO
    {{10, 1, 3, -2, -2, 30, -0.195, 3063648, 1, 0, 16748544, 2817792, 130, 2, 2}, &GlobalsStory::dialogVoiceReptile},  // ILLUMINAPTOR
    {{10, 1, 3, -2, -2, 36, 0.16, 10551471, 1, 0, 16748544, 2817792, 130, 2, 0}, &GlobalsStory::dialogVoiceWhisper},   // WHISPER
    {{0, -1, -1, -1, -1, 32, 0.15, 13119641, 0.9, 0, WHITE, WHITE, 0, -1, 0}, &GlobalsStory::dialogVoiceMale},     // the narrator
    {{0, -1, -1, -1, -1, 27, 0.408, 221, 1, 0, WHITE, WHITE, 0, -1, 0}, &GlobalsStory::dialogVoiceFemale},         // BETA TEST
    {{12, 3, 4, 3, -1, 31, -0.1, 10066176, 1, 0, 65304, 9895680, 130, -1, 2}, &GlobalsStory::dialogVoiceSnake},     // MOTHER
    {{14, 4, 5, -2, -2, 33, -0.53, 13487, 1, 0, 65304, 9895680, 130, 5, 0}, &GlobalsStory::dialogVoiceHorse},       // TROJAN HORSE
    {{15, 3, 6, 4, -1, 35, -0.1, 16711824, 1, 0, 65304, 9895680, 0, -1, 1}, &GlobalsStory::dialogVoiceAnime},       // 2D CHAN
    {{1, 0, -1, 5, -1, 34, 0.15, 13119641, 1.1, 0, 65304, 9895680, 133, -1, 2}, &GlobalsStory::dialogVoiceMale},    // TUMBLR BOI
};

}  // namespace

void init_characters() {
    global.characters.assign(CHARACTER_RECORDS, CharacterRow{});
    for (int c = 0; c < CHARACTER_RECORDS; ++c) {
        global.characters[c].v = CAST[c].v;
        // Only the address is stored, so later changes to a bank's contents show through the row.
        global.characters[c].voice = &(global.*CAST[c].voice);  // the bank itself
    }
}

// NaN fails the first comparison, and 3.5 fails the floor test, so callers may cast a passing
// value straight to an index.
bool character_valid(double record) {
    return record >= 0 && record < static_cast<double>(global.characters.size()) && std::floor(record) == record;
}

std::string character_name(double record) {
    if (!character_valid(record)) return "";
    // The row holds an index into TEXT, 30 for record 4, read at call time so the name follows the
    // loaded language.
    int entry = static_cast<int>(global.characters[static_cast<size_t>(record)].v[CHARACTER_NAME]);
    return entry >= 0 && entry < static_cast<int>(global.TEXT.size()) ? global.TEXT[static_cast<size_t>(entry)] : "";
}

double character_field(double record, int field) {
    // Zero is also a real field value, so callers cannot use it to detect a bad record.
    if (!character_valid(record) || field < 0 || field >= CHARACTER_COLUMNS) return 0;
    return global.characters[static_cast<size_t>(record)].v[static_cast<size_t>(field)];
}
