/*
 * Checks the translated text tables against the English base: which entries a language writes, how
 * they are worded, where they break into lines and which script they use. The set helpers build
 * the expected entry numbers, and a language's table must equal the listed entries minus those it
 * leaves to English. Some tests read the tables directly, while others switch the language and
 * read global.TEXT, where untranslated entries must show the English text. The fixture starts from
 * reset globals and hooks in English, and its switch passes through English before the wanted
 * language.
 */
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/text/format.hpp"
#include "core/text/language.hpp"
#include "core/text/text_tables.hpp"
#include "core/text/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The values index NAMES and the columns in LineCounts and are passed straight to set_language and
// text_table_of, so their order must stay in step with these. EN has to stay first and PT last,
// because the loops run from EN or RU up to PT.
enum Lang { EN, RU, DE, ES, FR, JA, PT };
const char* const NAMES[] = {"English", "Russian", "German", "Spanish", "French", "Japanese", "Portuguese"};

// Both ends belong to the set, so range(75, 81) holds seven numbers; an a above b gives an empty
// set.
std::set<int> range(int a, int b) {
    std::set<int> s;
    for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}
// The left set is taken by value and becomes the result, so the caller's set stays as it was. A
// number in both sets is kept once.
std::set<int> operator+(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}
// Numbers of b that are missing from a are ignored, so the two sets need not overlap.
std::set<int> operator-(std::set<int> a, const std::set<int>& b) {
    for (int i : b) a.erase(i);
    return a;
}

// The 163 entries that the game reads: every entry but the language names (75..81), the
// ones no longer part of the game and the ones that nothing reads.
std::set<int> listed_entries() {
    // Counted out: 200 numbers, less 7, 10, 6 and 3 from the ranges and 11 single ones, leave 163.
    // The removed sets do not overlap, so a change to one of them moves the total that
    // EachWritesExactlyItsSet asserts.
    return range(0, 199) - range(75, 81) - range(56, 65) - range(69, 74) - range(101, 103) -
           std::set<int>{55, 67, 84, 121, 124, 126, 127, 132, 133, 143, 168};
}

// What each translation leaves to the English base.
std::set<int> left_to_english(int lang) {
    // These 25 entries, 22 from the range and three more, stay English as a block in German,
    // Spanish, French and Japanese; Russian and Portuguese translate them.
    const std::set<int> roulette = range(0, 21) + std::set<int>{44, 66, 109};
    switch (lang) {
        case RU: return {122, 125, 191, 198};
        case DE: return roulette + std::set<int>{32, 125, 164, 191, 198};
        case ES: return roulette + std::set<int>{32, 122, 164, 191, 198};
        case FR: return roulette + std::set<int>{32, 125, 191, 198};
        case JA: return roulette + std::set<int>{32, 122, 125, 198};
        case PT: return {32, 125, 147, 148, 191, 198};
        default: return listed_entries();
    }
}

// Keys the table by entry number. A number written twice keeps its last text here, so duplicates
// have to be looked for in the raw entries, as EachWritesExactlyItsSet does. The pointer from
// text_table_of is used unchecked, so lang must be one that has a table.
std::map<int, std::string> table_of(int lang) {
    std::map<int, std::string> out;
    for (const TextEntry& e : text_table_of(lang)->entries) out[e.entry] = e.text;
    return out;
}

// Searches the base table rather than global.TEXT, which holds whatever language was switched to
// last. An absent entry gives the same empty string as a blank one.
std::string english(int entry) {
    for (const TextEntry& e : text_table_english().entries)
        if (e.entry == entry) return e.text;
    return "";
}

// Both break marks count, so VERBINDUNG MIT#DERZEITIGEM SERVER#LÄUFT has 3 lines, and an empty
// text has 1. Counting bytes is enough, since in UTF-8 neither mark's byte occurs inside a longer
// character.
int lines(const std::string& s) {
    return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n') + std::count(s.begin(), s.end(), '#'));
}

// Both bounds are included, and one matching code point is enough, so a text that mixes scripts
// passes. The text is decoded first because the bounds are code points, not bytes.
bool has_in(const std::string& s, char32_t lo, char32_t hi) {
    for (char32_t c : utf8::decode(s))
        if (c >= lo && c <= hi) return true;
    return false;
}
bool has_cyrillic(const std::string& s) { return has_in(s, 0x400, 0x4FF); }
// Covers hiragana with full-width katakana, the common ideographs, and half-width katakana. The
// Japanese comma and full stop (U+3001, U+3002) lie below the first range, so they do not make a
// text count as Japanese.
bool has_kana_or_kanji(const std::string& s) {
    return has_in(s, 0x3041, 0x30FF) || has_in(s, 0x4E00, 0x9FFF) || has_in(s, 0xFF66, 0xFF9D);
}

// The written entries that read like the English one (or, in Russian and Japanese, have no
// letter of the language's own script), and why each is right.
struct Allowed {
    int lang, entry;
    // Printed when a row turns out to be unneeded; it plays no part in the checks.
    const char* why;
};
const Allowed ALLOWED_LIKE_ENGLISH[] = {
    {RU, 32, "the narrator has no name tab in any language"},
    {DE, 26, "a character's name"},
    {DE, 29, "the hero's name"},
    {DE, 30, "the lizard's name"},
    {DE, 41, "German says Cloud for cloud storage"},
    {DE, 105, "the German word is Pause"},
    {DE, 131, "the German table keeps the English closing line"},
    {DE, 142, "the German table keeps the English brainform hint"},
    {DE, 170, "the weapon's made-up name"},
    {DE, 175, "the German word is Laser"},
    {DE, 193, "a place name"},
    {DE, 195, "the German word is Tunnel"},
    {ES, 29, "the hero's name"},
    {ES, 30, "the lizard's name"},
    {ES, 35, "a character's name"},
    {ES, 42, "the Spanish word is local"},
    {ES, 100, "the Spanish word is no"},
    {ES, 159, "LAB is the Spanish short form of laboratorio too"},
    {ES, 170, "the weapon's made-up name"},
    {ES, 193, "a place name"},
    {FR, 29, "the hero's name"},
    {FR, 30, "the lizard's name"},
    {FR, 35, "a character's name"},
    {FR, 42, "the French word is local"},
    {FR, 105, "the French word is pause"},
    {FR, 170, "the weapon's made-up name"},
    {FR, 175, "the French word is laser"},
    {FR, 187, "the French word is charges"},
    {FR, 193, "a place name"},
    {FR, 194, "a place name, spelt so in French"},
    {FR, 195, "the French word is tunnel"},
    {PT, 35, "a character's name"},
    {PT, 42, "the Portuguese word is local"},
    {PT, 159, "LAB is the Portuguese short form of laboratório too"},
    {PT, 170, "the weapon's made-up name"},
    {PT, 175, "the Portuguese word is laser"},
    {PT, 193, "a place name"},
};

// An exception lifts the comparison with English and, for Russian, the demand for Cyrillic. The
// alphabet check in ScriptOfEachTable still applies.
bool allowed_like_english(int lang, int entry) {
    for (const Allowed& a : ALLOWED_LIKE_ENGLISH)
        if (a.lang == lang && a.entry == entry) return true;
    return false;
}

// Letters beyond A..Z that each Latin-script table may use.
const std::map<int, std::u32string> EXTRA_LETTERS = {
    {DE, U"ÄÖÜäöüß"},
    {ES, U"ÁÉÍÓÚÜÑáéíóúüñ"},
    {FR, U"ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸàâæçéèêëîïôœùûüÿ"},
    {PT, U"ÁÂÃÀÇÉÊÍÓÔÕÚáâãàçéêíóôõú"},
};

// Picks the code points that the alphabet check has to judge. Plain A to Z, ¡ (U+00A1) and ¿
// (U+00BF) lie below 0xC0, and € (U+20AC) falls between the ranges, so V€LOZ passes without the
// sign being listed in EXTRA_LETTERS.
bool is_letter_like(char32_t c) {
    return (c >= 0xC0 && c <= 0x24F) || (c >= 0x370 && c <= 0x3FF) || (c >= 0x400 && c <= 0x4FF) ||
           (c >= 0x1E00 && c <= 0x1EFF) || (c >= 0x3040 && c <= 0x9FFF);
}

class TextTables : public ::testing::Test {
protected:
    // Localization is set up after the resets so that they cannot undo it; the switch to English
    // then gives a known starting text.
    void SetUp() override {
        reset_globals();
        reset_hooks();
        init_localization();
        set_language(EN, false);
    }
    void TearDown() override { reset_hooks(); }

    // The settings page's switch, without the story.
    static void switch_to(int lang) {
        // A translation leaves some entries unwritten, and those would keep the previous
        // language's text if the base were not put back first. From Russian to German, entry 0
        // would stay Russian.
        set_language(EN, false);
        set_language(lang, false);
    }
};

TEST_F(TextTables, EachWritesExactlyItsSet) {
    struct Case {
        int lang;
        size_t count;
    };
    // The counts are 163 less the size of left_to_english: Russian 163 - 4 = 159, German 163 - 30
    // = 133, French 163 - 29 = 134. Moving an entry in or out of a table means changing the set
    // and the count together.
    const Case cases[] = {{RU, 159}, {DE, 133}, {ES, 133}, {FR, 134}, {JA, 134}, {PT, 157}};
    const std::set<int> listed = listed_entries();
    ASSERT_EQ(listed.size(), 163u);
    for (const Case& c : cases) {
        std::set<int> written;
        // Keeps the duplicates that the set swallows, so differing sizes reveal an entry written
        // twice.
        std::vector<int> order;
        for (const TextEntry& e : text_table_of(c.lang)->entries) {
            written.insert(e.entry);
            order.push_back(e.entry);
        }
        EXPECT_EQ(order.size(), written.size()) << NAMES[c.lang] << " writes an entry twice";
        EXPECT_EQ(written.size(), c.count) << NAMES[c.lang];
        EXPECT_EQ(written, listed - left_to_english(c.lang)) << NAMES[c.lang];
    }
}

TEST_F(TextTables, GivenTextsCharacterForCharacter) {
    struct Case {
        int lang, entry;
        const char* text;
    };
    // Exact wording, down to the kind of break mark, the accents and the trailing blanks: entry 99
    // ends in a space in Russian and in a newline in Portuguese.
    const Case cases[] = {
        {RU, 4, "Бонус урона"},
        {RU, 8, "Отжёр"},
        {RU, 13, "Враги взрываются нахрен после смерти!"},
        {RU, 29, "ДАВИД"},
        {RU, 32, ""},
        {RU, 86, "РУССКИЙ ДВАЧЕР ХИККАН И ИНТЕРНЕТ ВОИН. РОДИЛСЯ УЖЕ С ПАКЕТОМ НА ГОЛОВЕ. СОЦИАЛЬНЫЕ НАВЫКИ ОТСУТСТВУЮТ.#Сап /b"},
        {RU, 99, "СЛЕДУЮЩАЯ\nНАГРАДА ЧЕРЕЗ "},
        {RU, 108, "СЫГРАЙ СЕГОДНЯ#И ПОЛУЧИ "},
        {RU, 146, "КРА$ИВО"},
        {RU, 157, "ГОРШКИ"},
        {RU, 161, "НАСТР"},
        {RU, 165, "Ширнуть"},
        {RU, 179, "РЕВОЛЮЦИОННАЯ#ТЕХНОЛОГИЯ#НАМАГНИЧИВАНИЯ ПОПКОРНА. УВЕЛИЧИВАЕТ ЗОНУ ПРИТЯГИВАЯ"},
        {DE, 43, "VERBINDUNG MIT#DERZEITIGEM SERVER#LÄUFT"},
        {DE, 49, "VERBINDUNG FEHLGESCHLAGEN#ÜBERPRÜFE DEINE INTERNETVERBINDUNG"},
        {DE, 51, "Du bist gestorben!"},
        {DE, 131, "TO BE CONTINUED"},
        {DE, 142, "WHEN THE HALO IS#FULL, RIZUZE WILL#TURN TO BRAINFORM#AUTOMATICALLY"},
        {DE, 145, "$CHNELL"},
        {DE, 153, "LP"},
        {DE, 161, "EINST"},
        {ES, 24, "AEA"},
        {ES, 28, "VIEJO"},
        {ES, 50, "EA"},
        {ES, 125, "¡"},
        {ES, 145, "V€LOZ"},
        {ES, 163, "Nuevo\nrécord:"},
        {ES, 167, "¿Comprar"},
        {ES, 169, "para"},
        {FR, 24, "ANÈ"},
        {FR, 28, "FRÈRE"},
        {FR, 29, "RIZUZE"},
        {FR, 30, "ILLUMINAPTOR"},
        {FR, 31, "MÈRE"},
        {FR, 43, "CONNEXION À\nL'ANCIEN SERVEUR"},
        {FR, 50, "DNÈ"},
        {FR, 53, "Achète une#vie mec!"},
        {FR, 145, "VITE!"},
        {FR, 146, "FANTAI$IE"},
        {FR, 161, "RÉGL"},
        {JA, 29, "ダウィード"},
        {JA, 82, "アップ\nグレード"},
        {JA, 86, "ロシアのひきこもりネット戦士。頭に紙袋をかぶって生まれてきた。社会的スキルが欠如している。(･ω･)b"},
        {JA, 99, "次の報酬まで "},
        {JA, 108, "今日プレイで獲得 "},
        {JA, 145, "速度重視"},
        {JA, 146, "画質重視"},
        {JA, 147, "VHS オフ"},
        {JA, 150, "レベル"},
        {JA, 151, "レベル"},
        {JA, 163, "新記録！"},
        {JA, 191, "НЯ КАВАЙ ДЕСУ СЕМПАЙ"},
        {PT, 0, "Mais\nFoguetes"},
        {PT, 29, "DA-ERVA"},
        {PT, 53, "Compre\numa vida"},
        {PT, 54, "Ver\nvideo"},
        {PT, 99, "PRÓXIMA RECOMPENSA EM\n"},
        {PT, 120, "Yaw DaErva"},
        {PT, 145, "VELOZE$"},
    };
    for (const Case& c : cases) {
        switch_to(c.lang);
        // Read from global.TEXT, so the text must not just stand in the table but also have
        // arrived in the live array.
        EXPECT_EQ(global.TEXT[c.entry], c.text) << NAMES[c.lang] << " entry " << c.entry;
    }
}

TEST_F(TextTables, CornedModelAndBottomBarLength) {
    struct Case {
        int from, to, corned;
    };
    // Russian expects 53 and the other languages 52. Entering Russian must set its value, and
    // leaving it must bring 52 back, so both directions are listed.
    const Case cases[] = {{EN, RU, 53}, {RU, DE, 52}, {RU, ES, 52}, {RU, FR, 52},
                          {RU, JA, 52}, {RU, PT, 52}, {JA, RU, 53}, {PT, EN, 52}};
    for (const Case& c : cases) {
        switch_to(c.from);
        switch_to(c.to);
        EXPECT_EQ(global.cornedModel, c.corned) << NAMES[c.from] << " -> " << NAMES[c.to];
    }
    for (int lang = EN; lang <= PT; ++lang) {
        switch_to(lang);
        // The five captions have at most 6 characters each, so the bar's length is 3..6;
        // Russian's longest is ГОРШКИ.
        EXPECT_GE(global.bottomTextLength, 3) << NAMES[lang];
        EXPECT_LE(global.bottomTextLength, 6) << NAMES[lang];
        // The length is in code points: ГОРШКИ is 6 long but takes 12 bytes in UTF-8, which a byte
        // count would reject.
        for (int i = 157; i <= 161; ++i) EXPECT_LE(utf8::length(global.TEXT[i]), 6) << NAMES[lang] << " " << i;
    }
    // English and Russian pin the two ends of the 3..6 span, so a length stuck at one value cannot
    // pass.
    switch_to(EN);
    EXPECT_EQ(global.bottomTextLength, 3);
    switch_to(RU);
    EXPECT_EQ(global.bottomTextLength, 6);
}

TEST_F(TextTables, LineCounts) {
    // Entries that a translation breaks into another number of lines than the English one
    // (lines = breaks + 1, "#" or newline); 0 marks an entry left to the English base.
    struct Row {
        int entry;
        // Indexed by Lang, English first. Row 43 reads 1 line in English, 3 in German, whose text
        // has two marks, and 1 in Japanese.
        int lines[7];
    };
    const Row rows[] = {
        {4, {2, 1, 0, 0, 0, 0, 2}},     {43, {1, 2, 3, 2, 2, 1, 2}},   {49, {3, 3, 2, 3, 2, 3, 3}},
        {82, {1, 1, 1, 1, 1, 2, 1}},    {86, {1, 2, 1, 1, 1, 1, 1}},   {99, {2, 2, 2, 2, 2, 1, 2}},
        {108, {2, 2, 2, 2, 2, 1, 2}},   {122, {2, 0, 2, 0, 2, 0, 1}},  {134, {3, 2, 3, 3, 2, 3, 3}},
        {140, {4, 4, 4, 4, 4, 3, 3}},   {142, {4, 3, 4, 4, 4, 3, 3}},  {163, {2, 2, 2, 2, 2, 1, 2}},
        {179, {1, 3, 1, 1, 1, 1, 1}},
    };
    // Remembers the entries that have a row, so that the last loop can hold the rest to the
    // English count.
    std::set<int> in_table;
    for (const Row& r : rows) {
        in_table.insert(r.entry);
        EXPECT_EQ(lines(english(r.entry)), r.lines[EN]) << "English " << r.entry;
    }
    for (int lang = RU; lang <= PT; ++lang) {
        std::map<int, std::string> t = table_of(lang);
        for (const Row& r : rows) {
            if (r.lines[lang] == 0) {
                // Zero is a claim too: if the table starts to write this entry, the row needs a
                // real count.
                EXPECT_EQ(t.count(r.entry), 0u) << NAMES[lang] << " " << r.entry;
                continue;
            }
            // Stops the test before the operator[] below could insert an empty text for a missing
            // entry.
            ASSERT_EQ(t.count(r.entry), 1u) << NAMES[lang] << " " << r.entry;
            EXPECT_EQ(lines(t[r.entry]), r.lines[lang]) << NAMES[lang] << " " << r.entry;
        }
        // Everywhere else a translation keeps the English number of lines.
        for (const auto& [entry, text] : t) {
            if (!in_table.count(entry)) {
                EXPECT_EQ(lines(text), lines(english(entry))) << NAMES[lang] << " " << entry;
            }
        }
    }
}

TEST_F(TextTables, FormRules) {
    // Roulette texts may break with a newline and glitched ones with "#"; the other mark is banned
    // from each group. The glitch can overwrite a newline, as HintBreaksSurviveTheGlitch shows.
    const std::set<int> roulette = range(0, 21) + std::set<int>{44, 66, 109};
    const std::set<int> glitched = range(38, 42) + range(134, 142) + std::set<int>{128};
    for (int lang = EN; lang <= PT; ++lang) {
        switch_to(lang);
        const std::vector<std::string>& T = global.TEXT;
        const std::string who = NAMES[lang];
        for (int e : roulette) EXPECT_EQ(T[e].find('#'), std::string::npos) << who << " " << e;
        for (int e : glitched) EXPECT_EQ(T[e].find('\n'), std::string::npos) << who << " " << e;
        // Calling back() on an empty string is undefined, so the emptiness check has to end the
        // test first.
        ASSERT_FALSE(T[99].empty());
        // The countdown follows entry 99 directly, so the text must end in a separator: a newline
        // puts the countdown on its own line, a space keeps it on the same one.
        EXPECT_TRUE(T[99].back() == '\n' || T[99].back() == ' ') << who;
        ASSERT_FALSE(T[108].empty());
        EXPECT_EQ(T[108].back(), ' ') << who;
        for (int e : {150, 151, 153, 156})
            EXPECT_TRUE(std::none_of(T[e].begin(), T[e].end(), [](char c) { return c >= '0' && c <= '9'; }))
                << who << " " << e;
        EXPECT_EQ(T[32], "") << who;
        // Spanish opens an exclamation with an inverted mark. Entry 125 carries it and is blank in
        // the other languages; entry 118 is checked below for the closing mark.
        EXPECT_EQ(T[125], lang == ES ? "¡" : "") << who;
        if (lang == ES) {
            ASSERT_FALSE(T[118].empty());
            EXPECT_EQ(T[118].back(), '!');
        }
        if (lang == JA) {
            for (int e : range(177, 183) + std::set<int>{86, 87}) {
                EXPECT_EQ(T[e].find('#'), std::string::npos) << "Japanese " << e;
            }
        }
    }
}

TEST_F(TextTables, ScriptOfEachTable) {
    for (int lang = RU; lang <= PT; ++lang) {
        for (const auto& [entry, text] : table_of(lang)) {
            const std::string where = std::string(NAMES[lang]) + " " + std::to_string(entry) + " \"" + text + "\"";
            bool allowed = allowed_like_english(lang, entry);
            if (!allowed) {
                EXPECT_NE(text, english(entry)) << where << " reads like English";
            }
            if (lang == RU && !allowed) {
                EXPECT_TRUE(has_cyrillic(text)) << where;
            }
            // Entry 191 is left out because the Japanese table writes that subtitle in Cyrillic.
            // The exception list has no Japanese rows, so it is not asked here.
            if (lang == JA && entry != 191) {
                EXPECT_TRUE(has_kana_or_kanji(text)) << where;
            }
            auto extra = EXTRA_LETTERS.find(lang);
            // Russian and Japanese have no row in EXTRA_LETTERS, so the alphabet check covers the
            // four Latin-script tables.
            if (extra == EXTRA_LETTERS.end()) continue;
            for (char32_t c : utf8::decode(text)) {
                if (is_letter_like(c)) {
                    // Catches a stray letter from another alphabet, such as a Cyrillic look-alike
                    // inside a German word, which would be hard to see by eye.
                    EXPECT_NE(extra->second.find(c), std::u32string::npos)
                        << where << ": U+" << std::hex << static_cast<unsigned>(c) << " is not in the alphabet";
                }
            }
        }
    }
    // Every exception names an entry that the table writes and that needs it.
    for (const Allowed& a : ALLOWED_LIKE_ENGLISH) {
        std::map<int, std::string> t = table_of(a.lang);
        ASSERT_EQ(t.count(a.entry), 1u) << NAMES[a.lang] << " " << a.entry;
        // A row earns its place by an exact match with English or, in Russian, by a text without
        // Cyrillic, as with the empty entry 32. Once a translation changes, its stale row fails
        // here.
        bool needed = t[a.entry] == english(a.entry) || (a.lang == RU && !has_cyrillic(t[a.entry]));
        EXPECT_TRUE(needed) << NAMES[a.lang] << " " << a.entry << " (" << a.why << ") needs no exception";
    }
}

TEST_F(TextTables, EdgeCasesOfTheSwitch) {
    struct Case {
        int lang, entry;
        std::string text;
    };
    const Case cases[] = {
        // The roulette in English in German, Spanish, French and Japanese.
        {DE, 0, "More\nrockets"}, {ES, 11, "Fire more missiles!"}, {FR, 109, "Play without\nbonuses"},
        {JA, 44, "Cool!"},
        // The camcorder switch in Portuguese; the replay button in German and Spanish.
        {PT, 147, "VHS OFF"}, {PT, 148, "VHS ON"}, {DE, 164, "Replay"}, {ES, 164, "Replay"},
        // The seizure warning in English in Russian, Spanish and Japanese.
        {RU, 122, english(122)}, {ES, 122, english(122)}, {JA, 122, english(122)},
        // French speakers.
        {FR, 29, "RIZUZE"}, {FR, 30, "ILLUMINAPTOR"}, {FR, 32, ""},
        // The message of a share that earns nothing is English everywhere.
        {RU, 198, "To get the reward share only to the social networks"},
        {PT, 198, "To get the reward share only to the social networks"},
    };
    for (const Case& c : cases) {
        switch_to(RU);  // a table with nearly every entry, so the English pass must undo it
        switch_to(c.lang);
        EXPECT_EQ(global.TEXT[c.entry], c.text) << NAMES[c.lang] << " " << c.entry;
    }
    // Only the Japanese subtitle line is Cyrillic.
    for (int lang = EN; lang <= PT; ++lang) {
        switch_to(lang);
        // The English base holds kana or kanji in entry 191, and five translations leave the entry
        // to it; the Japanese table replaces it. The two checks therefore expect opposite answers
        // for each language.
        EXPECT_EQ(has_cyrillic(global.TEXT[191]), lang == JA) << NAMES[lang];
        EXPECT_EQ(has_kana_or_kanji(global.TEXT[191]), lang != JA) << NAMES[lang];
    }
    // The Japanese countdown stands on the reward line itself.
    switch_to(JA);
    EXPECT_EQ(global.TEXT[99].find('\n'), std::string::npos);
    EXPECT_EQ(global.TEXT[99].back(), ' ');
}

// The hints, their prompt and the cloud chooser pass through the camcorder glitch, which
// spares "#" and blanks only: over many glitch frames their line breaks all survive. A
// newline in their place would be lost now and then, as the control row shows.
TEST_F(TextTables, HintBreaksSurviveTheGlitch) {
    const std::set<int> glitched = range(38, 42) + range(134, 142) + std::set<int>{128};
    // Positions count decoded characters, so a glitch that swaps a one-byte character for a longer
    // one does not shift them.
    auto breaks = [](const std::string& s) {
        std::vector<size_t> at;
        std::vector<char32_t> d = utf8::decode(s);
        for (size_t i = 0; i < d.size(); ++i)
            if (d[i] == U'#' || d[i] == U'\n') at.push_back(i);
        return at;
    };
    auto survives = [&](const std::string& text) {
        // 3000 steps of 0.02 cover the times 0 to 59.98. The breaks must keep their places at each
        // step, and one miss settles the answer.
        for (int frame = 0; frame < 3000; ++frame)
            if (breaks(string_glitch_at(text, frame * 0.02)) != breaks(text)) return false;
        return true;
    };
    // Proves that the frames tried are enough to hit a newline. Without this control, a glitch
    // that changed nothing would let the loop below pass.
    EXPECT_FALSE(survives("COLLECT POPCORN\nTO CHARGE SHIELD")) << "the control row should lose its newline";
    for (int lang = EN; lang <= PT; ++lang) {
        switch_to(lang);
        for (int e : glitched) EXPECT_TRUE(survives(global.TEXT[e])) << NAMES[lang] << " " << e;
    }
}

}  // namespace
