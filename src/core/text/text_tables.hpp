#pragma once
// The UI text tables: one fixed list of (entry, text) pairs per language. A table writes
// only the entries it has, over what global.TEXT holds; the language switch writes the
// English table first, so an entry that a translation lacks shows the English text.

#include <span>

struct TextEntry {
    int entry;
    const char* text;
};

constexpr int CORNED_KEEP = -1;  // the table leaves global.cornedModel as it is

struct TextTable {
    std::span<const TextEntry> entries;
    int cornedModel;  // model slot of the "corned" word, or CORNED_KEEP
};

// Writes the table's entries into global.TEXT and its corned model, if it has one.
void apply_text_table(const TextTable& table);

const TextTable& text_table_english();
const TextTable& text_table_russian();
const TextTable& text_table_german();
const TextTable& text_table_spanish();
const TextTable& text_table_french();
const TextTable& text_table_japanese();
const TextTable& text_table_portuguese();

// The table of language lang (0..6), null for any other number.
const TextTable* text_table_of(int lang);
