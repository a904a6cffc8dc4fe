#pragma once
// The UI text table in the chosen language: the language names, the switch that lays a
// language over the English base and rebuilds the story, the first guess from the
// device's language, and the emoji of the daily reminders.

#include <string>

constexpr int LANGUAGE_ENGLISH = 0;
constexpr int LANGUAGE_JAPANESE = 5;
constexpr int LANGUAGE_COUNT = 7;
constexpr int LANGUAGE_NAME_ENTRY = 75;  // language j's own name is TEXT[75 + j]

// Writes the seven language names into entries 75..81; once at start-up.
void init_localization();

// Makes lang the current language and writes its table over global.TEXT; with reload,
// also frees the story lists and has the language's builder fill them anew once the table
// is in place (through the story hooks of core/hooks.hpp). It does not write the English
// base: callers that switch run set_language(0, 0) first. A number outside 0..6 (only a damaged
// save holds one) is taken as English.
void set_language(int lang, bool reload);

// The tables on their own: each writes the entries it has.
void set_language_english();
void set_language_russian();
void set_language_german();
void set_language_spanish();
void set_language_french();
void set_language_japanese();
void set_language_portuguese();

// The language to start in, from the device's language code; sends one analytics event.
int guess_language();
// The same for a given code. Locale texts such as "pt-BR" or "ru_RU.UTF-8" count by their
// two-letter language.
int guess_language_from_code(const std::string& code);

// global.worldEmoji and global.challengeEmoji; once at start-up.
void init_emoji();

// global.bottomTextLength from the bottom-bar captions, entries 157..161.
void update_bottom_text_length();
