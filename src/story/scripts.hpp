#pragma once
// The story scripts: one skeleton per scene, shared by every language, and the builder that
// fills a skeleton's line marks with one language's texts.
//
// A skeleton is written item by item. A plain word is a command, a number an argument; I and
// H are "/speak" 1 and "/speak" 0 each followed by one line, P is "/add" followed by one piece,
// text_entry(n) copies TEXT[n] when the stream is built (so a stream keeps the names of the
// language it was built in) and NO_NAME is the empty name that hides the name tab.

#include "core/globals/story.hpp"

#include <string>
#include <vector>

namespace rt {
class Registry;
}

namespace story {

struct Item {
    enum Kind : unsigned char { Word, Number, Line, Piece, Entry, NoName };
    Kind kind = Word;
    double value = 0;             // a number, the speaker of a line, or the TEXT entry
    const char* word = nullptr;   // a command
    constexpr Item(const char* w) : kind(Word), word(w) {}
    constexpr Item(double v) : kind(Number), value(v) {}
    constexpr Item(int v) : kind(Number), value(v) {}
    constexpr Item(Kind k, double v) : kind(k), value(v) {}
};

inline constexpr Item I{Item::Line, 1};
inline constexpr Item H{Item::Line, 0};
inline constexpr Item P{Item::Piece, 0};
inline constexpr Item NO_NAME{Item::NoName, 0};
constexpr Item text_entry(int n) { return {Item::Entry, static_cast<double>(n)}; }

// The three tables, as the runner numbers them.
enum Table { LEVEL_START = 0, BOSS = 1, AFTER_LEVEL = 2 };

struct Skeleton {
    Table table;
    int level;
    std::vector<Item> items;
};

constexpr int STORY_STREAMS = 34;

// The 34 scenes in the order the builders make them; Russian tells five of them its own way,
// German, French, Japanese and Portuguese tell them all the English way.
const std::vector<Skeleton>& english_skeletons();
const std::vector<Skeleton>& russian_skeletons();

// The texts of one scene in stream order: each line and each piece once.
using SceneTexts = std::vector<const char*>;

// One language's texts, scene by scene in the skeletons' order.
const std::vector<SceneTexts>& english_texts();
const std::vector<SceneTexts>& russian_texts();
const std::vector<SceneTexts>& german_texts();
const std::vector<SceneTexts>& french_texts();
const std::vector<SceneTexts>& japanese_texts();
const std::vector<SceneTexts>& portuguese_texts();

// Number of texts a skeleton takes (its lines and pieces).
int text_slots(const Skeleton& s);
// A skeleton made into a stream with the given texts (a missing one is empty) and the
// current TEXT entries.
DialogScript make_stream(const Skeleton& s, const SceneTexts& texts);
// Builds every scene of a language and stores each in its slot.
void build_story(const std::vector<Skeleton>& skeletons, const std::vector<SceneTexts>& texts);

// The table a runner number names, or null.
DialogTable* dialog_table(int table);

// `dialog_tokens T L` for the runner: the stream at level L of table T as a JSON list.
void register_story_scripts(rt::Registry& reg);

}  // namespace story
