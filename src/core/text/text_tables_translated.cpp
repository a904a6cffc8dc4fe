#include "core/text/text_tables.hpp"

// The six translations. Their texts are not written yet: until they are, each table holds
// no entry and the interface shows the English base. The corned model is each language's
// own: the Russian word model for Russian; Japanese and Portuguese keep the English one.

namespace {

constexpr TextTable RUSSIAN{{}, 53};
constexpr TextTable GERMAN{{}, 52};
constexpr TextTable SPANISH{{}, 52};
constexpr TextTable FRENCH{{}, 52};
constexpr TextTable JAPANESE{{}, CORNED_KEEP};
constexpr TextTable PORTUGUESE{{}, CORNED_KEEP};

}  // namespace

const TextTable& text_table_russian() { return RUSSIAN; }
const TextTable& text_table_german() { return GERMAN; }
const TextTable& text_table_spanish() { return SPANISH; }
const TextTable& text_table_french() { return FRENCH; }
const TextTable& text_table_japanese() { return JAPANESE; }
const TextTable& text_table_portuguese() { return PORTUGUESE; }
