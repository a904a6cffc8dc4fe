/*
 * Lays the text table of a language over global.TEXT and, on request, has the story lists rebuilt
 * from it. The language number ties everything together: it indexes LANGUAGES, is what GUESSES
 * yields, and is kept in global.LANGUAGE. Tables overwrite only the entries they hold, so whatever
 * was in TEXT before shows through the gaps.
 */
#include "core/text/language.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/telemetry.hpp"
#include "core/text/text_tables.hpp"
#include "core/text/utf8.hpp"
#include "platform/sys/os.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

using StoryBuilder = std::function<void()> StoryHooks::*;

struct Language {
    const char* name;  // in its own language
    const TextTable& (*table)();
    // A pointer to the hook's member, not a copy of the hook, so set_language calls whatever
    // function is installed at the moment of the switch.
    StoryBuilder story;  // Spanish plays the English story
};

const Language LANGUAGES[LANGUAGE_COUNT] = {
    {"English", &text_table_english, &StoryHooks::init_dialogs_english},
    {"Русский", &text_table_russian, &StoryHooks::init_dialogs_russian},
    {"Deutsch", &text_table_german, &StoryHooks::init_dialogs_german},
    {"Español", &text_table_spanish, &StoryHooks::init_dialogs_english},
    {"Français", &text_table_french, &StoryHooks::init_dialogs_french},
    {"日本語", &text_table_japanese, &StoryHooks::init_dialogs_japanese},
    {"Português", &text_table_portuguese, &StoryHooks::init_dialogs_portuguese},
};

// Two-letter device languages and the language each starts in; every other code is English.
struct Guess {
    const char* code;
    int language;
};
// The numbers are indexes into LANGUAGES. The search does not stop at a match, so a code listed
// twice would take its last row.
constexpr Guess GUESSES[] = {
    {"ab", 1}, {"az", 1}, {"be", 1}, {"hy", 1}, {"ka", 1}, {"kk", 1}, {"ky", 1},
    {"lv", 1}, {"lt", 1}, {"ro", 1}, {"ru", 1}, {"sr", 1}, {"uk", 1}, {"uz", 1},
    {"de", 2}, {"es", 3}, {"ca", 3}, {"fr", 4}, {"ja", 5}, {"pt", 6},
};

constexpr int BOTTOM_BAR_FIRST = 157, BOTTOM_BAR_LAST = 161;

void ensure_table_size() {
    // Only ever grows the table, so entries already written survive repeated calls.
    if (global.TEXT.size() < static_cast<size_t>(TEXT_ENTRIES)) global.TEXT.resize(TEXT_ENTRIES);
}

void run_table(int lang) {
    ensure_table_size();
    apply_text_table(LANGUAGES[lang].table());
}

void run_hook(const std::function<void()>& fn) {
    // Calling an empty std::function throws, so a hook that is not set is skipped.
    if (fn) fn();
}

// "pt-BR", "ru_RU.UTF-8", "de@euro" -> "pt", "ru", "de"; lower case.
std::string language_part(const std::string& code) {
    std::string out;
    for (char c : code) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

// Entries with a number outside the table are dropped. TEXT must already have its full size, which
// run_table sees to; a direct caller must do the same.
void apply_text_table(const TextTable& table) {
    for (const TextEntry& e : table.entries)
        if (e.entry >= 0 && e.entry < TEXT_ENTRIES) global.TEXT[e.entry] = e.text;
    if (table.cornedModel != CORNED_KEEP) global.cornedModel = table.cornedModel;
}

const TextTable* text_table_of(int lang) {
    if (lang < 0 || lang >= LANGUAGE_COUNT) return nullptr;
    return &LANGUAGES[lang].table();
}

void init_localization() {
    ensure_table_size();
    for (int j = 0; j < LANGUAGE_COUNT; ++j) global.TEXT[LANGUAGE_NAME_ENTRY + j] = LANGUAGES[j].name;
}

void set_language(int lang, bool reload) {
    if (lang < 0 || lang >= LANGUAGE_COUNT) {
        log("Unknown language " + std::to_string(lang) + ", using English");
        lang = LANGUAGE_ENGLISH;
    }
    // Set before the hooks run, so a story builder that reads global.LANGUAGE sees the new
    // language.
    global.LANGUAGE = lang;
    // The builders copy entries of TEXT into the lists, so the old lists go first and the
    // new ones are built only once the table of the new language is in place.
    if (reload) run_hook(hooks().story.free_dialogs);
    run_table(lang);
    if (reload) run_hook(hooks().story.*(LANGUAGES[lang].story));
    update_bottom_text_length();
}

// Unlike set_language, these seven leave global.LANGUAGE, the story lists and
// global.bottomTextLength as they were.
void set_language_english() { run_table(0); }
void set_language_russian() { run_table(1); }
void set_language_german() { run_table(2); }
void set_language_spanish() { run_table(3); }
void set_language_french() { run_table(4); }
void set_language_japanese() { run_table(5); }
void set_language_portuguese() { run_table(6); }

int guess_language() { return guess_language_from_code(sys::os_language()); }

// "uk_UA" is cut to "uk" and gives 1. An empty code or one not in GUESSES, such as "zh", keeps
// English. Each call sends the event, whether or not a row matched.
int guess_language_from_code(const std::string& code) {
    std::string two = language_part(code);
    int result = LANGUAGE_ENGLISH;
    for (const Guess& g : GUESSES)
        if (two == g.code) result = g.language;
    anal_event_ext("Language guessing", two, LANGUAGES[result].name, 0);
    return result;
}

void init_emoji() {
    global.worldEmoji = {"\U0001F3DB", "\U0001F3DC", "\u26E9", "\U0001F976", "\u2603\uFE0F", "\U0001F5A5"};
    global.challengeEmoji = "\U0001F4E3";
}

void update_bottom_text_length() {
    ensure_table_size();
    // The result is at least 3, even when the captions are shorter or still empty. It goes stale
    // when TEXT changes, so set_language recomputes it after the table is written.
    int longest = 3;
    for (int i = BOTTOM_BAR_FIRST; i <= BOTTOM_BAR_LAST; ++i) longest = std::max(longest, utf8::length(global.TEXT[i]));
    global.bottomTextLength = longest;
}
