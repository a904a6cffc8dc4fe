#pragma once
// Globals of the game: UI text table, language and fonts.

#include "assets/names.hpp"

#include <array>
#include <string>
#include <vector>

constexpr int TEXT_ENTRIES = 200;
constexpr int FONT_SLOTS = 6;  // the numbered fonts 0..5 that set_font chooses from

struct GlobalsText {
    // The UI texts in the current language, over the English base. A "#" is a line break.
    std::vector<std::string> TEXT = std::vector<std::string>(TEXT_ENTRIES);
    int LANGUAGE = 0;    // 0 English, 1 Russian, 2 German, 3 Spanish, 4 French, 5 Japanese, 6 Portuguese
    int languages = 7;   // the number of built-in languages; the save keeps it under "languages"
    int bottomTextLength = 3;  // longest bottom-bar caption (entries 157..161) in characters, at least 3
    int cornedModel = mdl::mdlCornedText;  // the word over a disrupted hero (mdlCornedTextRus in Russian)

    std::vector<std::string> worldEmoji = std::vector<std::string>(6);
    std::string challengeEmoji;

    // Fonts (drawing-layer handles, -1 until loaded): set_font picks one of the numbered
    // fonts by role and language; the named ones are drawn with directly.
    std::array<int, FONT_SLOTS> fontId{-1, -1, -1, -1, -1, -1};
    int fontVHS = -1, fontTitle = -1, fontAd = -1, fontJapan = -1;
    int fontCurrent = 0;                   // the numbered font that set_font chose last
    double fontShift = 0;                  // fontShiftY of that font: callers add fontShift * scale to y
    std::array<double, FONT_SLOTS> fontShiftY{};
    int damageFont = -1;                   // font made from sprite 104's frames; -1 until built

    std::vector<double> VROMAN;            // Roman numeral values, ascending, with their symbols
    std::vector<std::string> RROMAN;
    std::vector<int> charmask_all;         // sorted character codes of "all.chars"
};
