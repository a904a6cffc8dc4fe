// The story streams on their own: every builder's scenes token by token, speakers and commands
// as the scene list gives them, the switches between languages, and the names that a build
// copies from the text table.

#include "story/scripts_fixture.hpp"
#include "core/hooks.hpp"
#include "core/text/language.hpp"
#include "platform/runtime/registry.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using story::AFTER_LEVEL;
using story::BOSS;
using story::LEVEL_START;

// One scene as the scene list writes it: its table slot, its length in tokens, its hero lines,
// its other lines, its appended pieces and its skeleton.
struct Row {
    // Table and level together name one slot. A pair may appear once in ENGLISH_ROWS, since
    // rows_of matches on it and OnlyTheSceneSlotsHoldAStream needs 34 distinct pairs.
    story::Table table;
    // Tokens counts command words as well as their arguments: English level 2 has 8 for the three
    // placing commands, 15 for five lines of three tokens each, 2 for "/speak" -1 and 1 for
    // "/destroy", which makes 26. A "/speak" -1 closes the box and belongs to neither hero nor
    // others.
    int level, tokens, hero, others, pieces;
    // Read by fx::expand, which splits at commas, so one item holds either a quoted command with
    // its arguments or speaker marks, not both. "I H+" becomes /speak 1 <text>, /speak 0 <text>,
    // /add <text>, eight tokens in all.
    const char* skeleton;
};

// These rows are also the base for Russian and the source of fixed numbers further down: adding or
// removing a scene changes the 34 in several tests, and its tokens and commands go into the
// English and Russian totals.
const Row ENGLISH_ROWS[] = {
    {LEVEL_START, 1, 96, 8, 14, 2,
     R"("/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I I I I+, "/lower", "/speak" -1, "/delay" 2, I H I H I H I H I H I H I+, "/speak" -1, "/skyfalle" 10 -50 500, "/rename" TEXT[89], "/delay" 0.4, I H I, "/create" 6, I H, "/destroy")"},
    {LEVEL_START, 2, 26, 2, 3, 0,
     R"("/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I H H I I, "/speak" -1, "/destroy")"},
    {LEVEL_START, 3, 67, 5, 3, 2,
     R"("/create" 3, "/setihp" 1, "/movei" -300 100, "/moveito" -60 200, "/movehto" 60 200, I, "/movei" -75 200, H H I I, "/skyfalle" 13 -75 1000, "/freei", "/shootonce" 1, "/speak" -1, "/delay" 0.7, "/sound" 1, "/delay" 0.9, "/sound" 98, "/waitfordeath", H+ H H, "/waiteop", +, "/sound" 43, "/wait", "/destroy")"},
    {LEVEL_START, 4, 46, 2, 5, 1,
     R"("/create" 4, "/rename" empty, "/movei" -250 600, "/moveito" -60 400, "/movehto" 30 200, I H I, "/waiteop", I, "/rename" TEXT[30], "/wait", I H I+, "/movei" -60 200, "/skyfalliexit", "/speak" -1)"},
    {LEVEL_START, 5, 20, 2, 1, 1,
     R"("/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I H+ H, "/destroy")"},
    {LEVEL_START, 6, 21, 3, 2, 0,
     R"(H, "/skyfalle" 13 -50 500, "/rename" TEXT[90], I H I H)"},
    {LEVEL_START, 7, 15, 1, 1, 0,
     R"("/create" 5, "/movei" 0 -1000, "/moveito" 0 -1000, I H, "/destroy")"},
    {LEVEL_START, 9, 34, 2, 6, 1,
     R"("/create" 1, "/moveifcreated" -150 50, "/moveito" -60 200, I H I+ I H I I I)"},
    {LEVEL_START, 10, 28, 2, 3, 1,
     R"("/create" 1, "/moveifcreated" -150 50, "/moveito" -60 200, "/movehto" 60 200, I+ H I H I)"},
    {LEVEL_START, 11, 54, 3, 3, 2,
     R"("/create" 1, "/moveifcreated" -50 50, "/moveito" -40 150, "/movehto" 40 150, I, "/movei" -50 150, H, "/freei", "/skyfalle" 18 -50 500, "/rename" TEXT[91], I+ H, "/moveh" 50, "/corned", "/freei", "/speak" -1, "/delay" 1, "/freei", "/create" 1, I H+)"},
    {LEVEL_START, 12, 88, 5, 11, 2,
     R"("/create" 1, "/moveifcreated" -50 50, "/moveito" -40 150, "/movehto" 40 150, "/create" 9, "/movei" -250 600, "/moveito" -60 400, I, "/movei" -60 400, H I, "/create" 1, I, "/movei" -50 150, "/create" 9, I H+ I H I I I H I I, "/create" 1, I H+, "/create" 9, "/skyfalliexit", "/speak" -1)"},
    {LEVEL_START, 13, 24, 1, 2, 2,
     R"("/create" 1, "/moveifcreated" -50 50, "/moveito" -40 150, "/movehto" 40 150, I H I++)"},
    {LEVEL_START, 15, 24, 3, 2, 0,
     R"("/movehto" 40 150, "/skyfalle" 14 -50 600, "/rename" TEXT[93], I H I H H)"},
    {LEVEL_START, 16, 62, 3, 5, 5,
     R"("/create" 1, "/moveifcreated" -50 50, "/moveito" -40 150, "/movehto" 40 150, "/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I I H++++, "/brainform", H, "/create" 1, I, "/movei" -40 150, "/create" 6, I+ I, "/destroy", H)"},
    {LEVEL_START, 17, 17, 1, 1, 1,
     R"("/create" 5, "/movei" 0 -1000, "/moveito" 0 -1000, I H+, "/destroy")"},
    {LEVEL_START, 19, 42, 5, 4, 3,
     R"("/movehto" 40 150, "/skyfalle" 21 -50 600, "/rename" TEXT[94], I H H I+ H I+ H H+ I)"},
    {LEVEL_START, 20, 20, 1, 1, 0,
     R"("/create" 1, "/moveifcreated" -150 50, "/moveito" -40 150, "/movehto" 40 150, I, "/movei" -40 150, H)"},
    {LEVEL_START, 21, 78, 5, 8, 2,
     R"("/movehto" 40 150, "/create" 1, "/moveifcreated" -50 50, "/moveito" -40 150, "/create" 10, "/movei" -250 600, "/moveito" -60 400, I, "/movei" -60 400, H, "/create" 10, I, "/create" 1, I, "/movei" -40 150, "/create" 10, I+ H H I H, "/create" 1, I, "/create" 10, I+ H I)"},
    {LEVEL_START, 23, 15, 1, 1, 0,
     R"("/movehto" 40 150, "/skyfalle" 17 -50 600, "/rename" TEXT[92], I H)"},
    {LEVEL_START, 25, 17, 1, 1, 1,
     R"("/create" 5, "/movei" 0 -1000, "/moveito" 0 -1000, I H+, "/destroy")"},
    {LEVEL_START, 27, 18, 1, 2, 0,
     R"("/movehto" 40 150, "/skyfalle" 22 -50 600, "/rename" TEXT[95], I H I)"},
    {LEVEL_START, 30, 22, 1, 1, 1,
     R"("/movehto" 40 150, "/create" 10, "/moveifcreated" -50 50, "/moveito" -40 150, I, "/movei" -40 150, H+)"},
    {LEVEL_START, 31, 14, 0, 1, 0,
     R"("/movehto" 40 150, "/create" 10, "/moveifcreated" -50 50, "/moveito" -40 150, I)"},
    {LEVEL_START, 32, 15, 1, 1, 0,
     R"("/movehto" 40 150, "/skyfalle" 20 -50 600, "/rename" TEXT[96], I H)"},
    {LEVEL_START, 36, 21, 2, 2, 0,
     R"("/movehto" 40 150, "/skyfalle" 19 -50 600, "/rename" TEXT[97], I H I H)"},
    {LEVEL_START, 41, 27, 1, 1, 1,
     R"("/movehto" 0 150, "/create" 1, "/moveifcreated" 50 50, "/create" 10, "/moveifcreated" -50 50, "/moveito" -50 150, I, "/movei" -50 150, H+)"},
    {BOSS, 1, 36, 2, 4, 1,
     R"("/movehto" 30 200, "/boss", I, "/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I H, "/boss", I, "/create" 6, I H+, "/destroy")"},
    {BOSS, 2, 23, 1, 3, 0,
     R"("/boss", I, "/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I H, "/destroy", "/boss", I)"},
    {BOSS, 10, 94, 8, 10, 2,
     R"("/create" 1, "/moveifcreated" -150 50, "/moveito" -40 200, "/movehto" 40 200, I H, "/movei" -40 200, "/freei", "/specialboss", "/delay" 0.5, "/boss", I+ H+ I H I I, "/freei", H, "/create" 1, I H, "/freei", "/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I, "/destroy", H, "/create" 1, I, "/freei", H, "/boss", I H I)"},
    {BOSS, 30, 64, 5, 6, 0,
     R"("/create" 10, "/moveifcreated" -50 0, "/moveito" -40 150, "/movehto" 40 200, "/create" 5, "/movei" 0 -1000, "/moveito" 0 -1000, I, "/destroy", H, "/xto" -250, "/boss", "/moveito" -50 700, "/movei" -250 700, I, "/xto" -50, H I H I H I H I)"},
    {BOSS, 40, 76, 4, 9, 3,
     R"("/create" 1, "/moveifcreated" -150 50, "/moveito" -40 200, "/movehto" 40 200, I, "/movei" -40 200, H, "/freei", "/specialboss", "/delay" 0.5, "/boss", I H+ I, "/horsereveal", "/sound" 122, "/delay" 0.3, "/rename" TEXT[30], I H I H+ I+, "/create" 1, I, "/boss", I, "/create" 1, I)"},
    {BOSS, 50, 5, 0, 1, 0,
     R"("/customi" 30, I)"},
    {AFTER_LEVEL, 10, 23, 2, 2, 0,
     R"("/create" 1, "/moveifcreated" -150 50, "/moveito" -40 150, "/movehto" 40 150, I H I H)"},
    {AFTER_LEVEL, 40, 3, 1, 0, 0,
     R"(H)"},
};

// The five scenes Russian tells its own way.
const Row RUSSIAN_ROWS[] = {
    {LEVEL_START, 2, 29, 2, 4, 0,
     R"("/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I H H I I I, "/speak" -1, "/destroy")"},
    {LEVEL_START, 4, 52, 3, 6, 1,
     R"("/create" 4, "/rename" empty, "/movei" -250 600, "/moveito" -60 400, "/movehto" 30 200, I H I, "/waiteop", I, "/rename" TEXT[30], "/wait", I H H I+ I, "/movei" -60 200, "/skyfalliexit", "/speak" -1)"},
    {LEVEL_START, 5, 23, 2, 2, 1,
     R"("/create" 6, "/movei" 0 -1000, "/moveito" 0 -1000, I I H+ H, "/destroy")"},
    {LEVEL_START, 23, 21, 2, 2, 0,
     R"("/movehto" 40 150, "/skyfalle" 17 -50 600, "/rename" TEXT[92], I H I H)"},
    {BOSS, 50, 60, 4, 5, 2,
     R"("/movehto" 0 150, "/create" 10, "/moveifcreated" -50 50, "/moveito" -50 150, I, "/movei" -50 150, H, "/create" 1, "/moveifcreated" 50 50, "/moveito" 50 150, I, "/movei" 50 150, H+ I, "/create" 10, I H+, "/customi" 30, I H)"},
};

// A language's rows: its own rows where it has one, the English row otherwise.
std::vector<Row> rows_of(bool russian) {
    // Works on a copy and overwrites matching rows in place, so the result keeps 34 rows and their
    // order. A Russian row whose slot has no English row would match nothing and be dropped
    // without a message; a scene told only in Russian would need an append here.
    std::vector<Row> rows(std::begin(ENGLISH_ROWS), std::end(ENGLISH_ROWS));
    if (russian)
        for (const Row& own : RUSSIAN_ROWS)
            for (Row& r : rows)
                if (r.table == own.table && r.level == own.level) r = own;
    return rows;
}

// Pairs a builder with the skeleton set it is checked against. The flag decides both the rows that
// rows_of returns and the totals that TotalsOfEachLanguage expects.
struct Language {
    const char* name;
    void (*build)();
    bool russian;  // tells five scenes its own way
};
// Every builder: German, French, Japanese and Portuguese follow the English skeletons.
const Language LANGUAGES[] = {
    {"English", &init_dialogs_english, false}, {"Russian", &init_dialogs_russian, true},
    {"German", &init_dialogs_german, false},   {"French", &init_dialogs_french, false},
    {"Japanese", &init_dialogs_japanese, false}, {"Portuguese", &init_dialogs_portuguese, false},
};

// The order matters: the marks go in after the reset and before the builder runs, because a
// builder copies names out of the text table as it goes. With the marks in place a name from entry
// 89 shows up in the stream as "@89", the same word fx::expand makes of TEXT[89].
void build(const Language& lang) {
    reset_globals();
    fx::mark_text_table();
    lang.build();
}
// Relies on English being first and Russian second in LANGUAGES. These positions are not the
// numbers set_language takes: French is at position 3 here but is language 4 there.
void build(bool russian) { build(LANGUAGES[russian ? 1 : 0]); }

// Checks each row in two ways, as a full token sequence and as separate counts, so a slip in a
// row's notation can be told apart from a slip in a builder.
TEST(StoryStreams, EveryRowIsInItsSlotTokenForToken) {
    for (const Language& lang : LANGUAGES) {
        build(lang);
        for (const Row& r : rows_of(lang.russian)) {
            SCOPED_TRACE(std::string(lang.name) + " table " + std::to_string(r.table) + " level " + std::to_string(r.level));
            const DialogScript* s = fx::stream(r.table, r.level);
            // An assertion rather than an expectation, because the stream is dereferenced below.
            // When it fails the whole test ends, and later rows and languages go unchecked.
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(static_cast<int>(s->size()), r.tokens);
            std::vector<std::string> want = fx::expand(r.skeleton);
            // Compares the row with itself, without the stream: if this fails, the skeleton or the
            // token count was typed wrongly, whatever the builder did.
            EXPECT_EQ(static_cast<int>(want.size()), r.tokens) << "the row's own notation";
            // Spoken texts are masked, so a translation may word them freely, while numbers,
            // command order and the source entry of each copied name must match. A stream that
            // breaks the grammar ends in a word starting with "!", which no skeleton expands to.
            EXPECT_EQ(fx::masked(*s), want);
            int hero = 0, others = 0, pieces = 0;
            std::string error;
            for (const fx::Command& c : fx::commands(*s, error)) {
                if (c.name == "/add") ++pieces;
                if (c.name != "/speak") continue;
                double who = std::get<double>(c.args[0]);
                // The comparison adds 0 or 1. A closing "/speak" with -1 raises neither counter,
                // and a speaker other than -1, 0 or 1 would also leave both short of the row.
                hero += who == 0;
                others += who == 1;
            }
            // fx::commands stops at the first token that breaks the grammar and returns what it
            // had read, so a text here explains counts that come out too low.
            EXPECT_EQ(error, "");
            EXPECT_EQ(hero, r.hero);
            EXPECT_EQ(others, r.others);
            EXPECT_EQ(pieces, r.pieces);
        }
    }
}

// The reverse of the row test: that one finds a missing scene, this one finds a stream in a slot
// that no row names.
TEST(StoryStreams, OnlyTheSceneSlotsHoldAStream) {
    for (const Language& lang : LANGUAGES) {
        build(lang);
        std::set<std::pair<int, int>> want;
        for (const Row& r : rows_of(lang.russian)) want.insert({r.table, r.level});
        // Guards the expectation itself. Two rows for one slot would collapse in the set and leave
        // fewer than 34 pairs.
        ASSERT_EQ(want.size(), 34u);
        for (int t = 0; t < 3; ++t)
            for (int level = 0; level < DIALOG_SLOTS; ++level)
                EXPECT_EQ(fx::stream(t, level) != nullptr, want.count({t, level}) == 1)
                    << lang.name << " table " << t << " level " << level;
        // The loop above stops at DIALOG_SLOTS, while stream_count walks each table to its real
        // end, so a stream stored beyond that limit would show up only here.
        EXPECT_EQ(fx::stream_count(), 34) << lang.name;
    }
}

// Counts over all 34 streams: tokens, lines by speaker, closings, pieces, names and commands.
TEST(StoryStreams, TotalsOfEachLanguage) {
    struct Totals {
        // Closed counts "/speak" with -1, so speak must equal closed + hero + others: 7 + 85 + 120
        // = 212 for English and 7 + 91 + 128 = 226 for Russian.
        int tokens, speak, closed, hero, others, pieces, renames, commands;
    };
    // The values follow the field order of Totals. Tokens are the sum of the rows: the Russian
    // scenes at levels 2, 4, 5 and 23 and the level-50 boss add 3, 6, 3, 6 and 55 tokens, which
    // takes 1235 to 1308. A changed row needs its total changed too.
    const Totals english{1235, 212, 7, 85, 120, 34, 12, 477}, russian{1308, 226, 7, 91, 128, 36, 12, 503};
    for (const Language& lang : LANGUAGES) {
        build(lang);
        // The empty braces set the counters to zero; without them the sums would start from
        // indeterminate values.
        Totals got{};
        for (int t = 0; t < 3; ++t)
            for (const auto& slot : *story::dialog_table(t)) {
                // Slots are optional, and most levels of the boss and after-level tables have no
                // scene, so an empty slot is skipped before it is dereferenced.
                if (!slot) continue;
                got.tokens += static_cast<int>(slot->size());
                std::string error;
                for (const fx::Command& c : fx::commands(*slot, error)) {
                    ++got.commands;
                    got.pieces += c.name == "/add";
                    got.renames += c.name == "/rename";
                    if (c.name != "/speak") continue;
                    double who = std::get<double>(c.args[0]);
                    ++got.speak;
                    got.closed += who == -1;
                    got.hero += who == 0;
                    got.others += who == 1;
                }
                EXPECT_EQ(error, "");
            }
        SCOPED_TRACE(lang.name);
        // German, French, Japanese and Portuguese are held to the English totals, since their
        // builders differ from it in wording and not in structure.
        const Totals& want = lang.russian ? russian : english;
        EXPECT_EQ(got.tokens, want.tokens);
        EXPECT_EQ(got.speak, want.speak);
        EXPECT_EQ(got.closed, want.closed);
        EXPECT_EQ(got.hero, want.hero);
        EXPECT_EQ(got.others, want.others);
        EXPECT_EQ(got.pieces, want.pieces);
        EXPECT_EQ(got.renames, want.renames);
        EXPECT_EQ(got.commands, want.commands);
    }
}

// Who speaks, in order (-1 closes the box), for a few scenes.
TEST(StoryStreams, SpeakerSequences) {
    struct Case {
        bool russian;
        int table, level;
        std::vector<int> speakers;
    };
    const Case cases[] = {
        {false, LEVEL_START, 2, {1, 0, 0, 1, 1, -1}},
        {true, LEVEL_START, 2, {1, 0, 0, 1, 1, 1, -1}},
        {false, LEVEL_START, 6, {0, 1, 0, 1, 0}},
        {false, BOSS, 50, {1}},
        {true, BOSS, 50, {1, 0, 1, 0, 1, 1, 0, 1, 0}},
        {false, AFTER_LEVEL, 40, {0}},
    };
    for (const Case& c : cases) {
        build(c.russian);
        std::vector<int> got;
        std::string error;
        // The stream is dereferenced without a check, so a new case must name a slot that has a
        // scene. Reading the first argument as a number holds because the grammar demands one
        // after "/speak".
        for (const fx::Command& cmd : fx::commands(*fx::stream(c.table, c.level), error))
            if (cmd.name == "/speak") got.push_back(static_cast<int>(std::get<double>(cmd.args[0])));
        EXPECT_EQ(got, c.speakers) << (c.russian ? "Russian" : "English") << " " << c.table << "/" << c.level;
    }
}

TEST(StoryStreams, RussianSharesTheEnglishSkeletonOutsideItsFiveScenes) {
    build(false);
    std::map<std::pair<int, int>, std::vector<std::string>> english;
    // Masked copies are kept rather than pointers to the streams, because the Russian build below
    // replaces what the tables hold.
    for (const Row& r : ENGLISH_ROWS) english[{r.table, r.level}] = fx::masked(*fx::stream(r.table, r.level));
    build(true);
    std::set<std::pair<int, int>> own;
    for (const Row& r : RUSSIAN_ROWS) own.insert({r.table, r.level});
    // Tests both directions at once: outside the five slots the masked streams must be equal, and
    // inside them they must differ. A Russian scene brought back to the English structure fails
    // here until its row is removed.
    for (const auto& [slot, tokens] : english)
        EXPECT_EQ(fx::masked(*fx::stream(slot.first, slot.second)) == tokens, own.count(slot) == 0)
            << slot.first << "/" << slot.second;
}

// Names are the text table's entries at build time: a later change of the table does not
// reach a built stream, a rebuild does.
TEST(StoryStreams, NamesAreCopiedWhenTheStreamIsBuilt) {
    reset_globals();
    fx::mark_text_table();
    // Written after the marks and before the build, so the marker can reach the stream only by
    // being copied during the build.
    global.TEXT[89] = "MARKER-GOPHER";
    // Calls the builder directly, as the build helper would mark the table again and overwrite the
    // marker with "@89".
    init_dialogs_english();
    global.TEXT[89] = "CHANGED";
    // Masking leaves "/rename" arguments readable, which is what lets the marker be counted. Level
    // 1 renames once, hence exactly one hit.
    std::vector<std::string> tokens = fx::masked(*fx::stream(LEVEL_START, 1));
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "MARKER-GOPHER"), 1);
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), "CHANGED"), 0);
}

TEST(StoryStreams, TwoBuildsAreEqual) {
    for (const Language& lang : LANGUAGES) {
        build(lang);
        // Copies the three tables by value; references would follow the second build and compare
        // each table with itself.
        std::vector<DialogTable> first = {global.DIALOGS, global.DIALOGS_BOSS, global.DIALOGS_OUTRO};
        // Runs over filled tables with no reset between, so a builder that appended to old content
        // instead of replacing it would be caught. The text table is unchanged, so names must
        // match as well, and the comparison covers the unmasked texts.
        lang.build();
        EXPECT_EQ(first[0], global.DIALOGS) << lang.name;
        EXPECT_EQ(first[1], global.DIALOGS_BOSS) << lang.name;
        EXPECT_EQ(first[2], global.DIALOGS_OUTRO) << lang.name;
    }
}

// The language switch as the settings page runs it: the English base, then the language with a
// rebuild. The entries a Spanish table would write stand in here as a fixture name.
TEST(StoryStreams, LanguageSwitchesRebuildAllScenes) {
    reset_globals();
    reset_hooks();
    StoryHooks& h = hooks().story;
    // Only the English and Russian builders are hooked up here, as the languages this test visits
    // are 0, 1 and 3, and Spanish plays the English scenes.
    h.free_dialogs = &free_dialogs;
    h.init_dialogs_english = &init_dialogs_english;
    h.init_dialogs_russian = &init_dialogs_russian;
    // The lambda returns a copy of the text. A reference would dangle, because the list made by
    // whole_lines is gone once the expression ends.
    auto first_line = [] { return fx::whole_lines(*fx::stream(LEVEL_START, 1)).front().texts.front(); };
    auto gopher = [] {
        const DialogScript& s = *fx::stream(LEVEL_START, 1);
        // Takes the token right after the first "/rename", so it works only on a scene that has
        // one; level 1 has a single rename, fed by entry 89.
        auto it = std::find(s.begin(), s.end(), DialogToken(std::string("/rename")));
        return std::get<std::string>(*(it + 1));
    };
    set_language(0, false);
    set_language(0, true);
    // Must hold before the lambdas run, since they dereference the level-1 stream.
    ASSERT_EQ(fx::stream_count(), 34);
    const std::string english_line = first_line();
    // No marks are written in this test, so the name is compared with whatever the table holds
    // after the switch.
    EXPECT_EQ(gopher(), global.TEXT[89]);

    set_language(0, false);
    set_language(1, true);
    EXPECT_EQ(fx::stream_count(), 34);
    EXPECT_NE(first_line(), english_line);
    // Level 4 tells the two structures apart by length: 52 tokens in Russian, 46 in English. The
    // same check with 46 after the Spanish switch shows that the Russian scenes are gone.
    EXPECT_EQ(fx::masked(*fx::stream(LEVEL_START, 4)).size(), 52u);

    // Spanish plays the English scenes with the enemy names of the Spanish table.
    set_language(0, false);
    set_language(3, true);
    EXPECT_EQ(fx::stream_count(), 34);
    EXPECT_EQ(first_line(), english_line);
    // Comparing the stream with the table alone would also pass if both still held this name, so
    // the entry is first shown to be a different one.
    EXPECT_NE(global.TEXT[89], "ILLUMINATI-GOPHER");
    EXPECT_EQ(gopher(), global.TEXT[89]);
    EXPECT_EQ(fx::masked(*fx::stream(LEVEL_START, 4)).size(), 46u);

    set_language(0, false);
    set_language(0, true);
    EXPECT_EQ(fx::stream_count(), 34);
    EXPECT_EQ(first_line(), english_line);
    // Hooks are shared by the whole test program; clearing them keeps these builders out of the
    // tests that run afterwards.
    reset_hooks();
}

// Every text of every stream, in table, level and stream order.
std::vector<std::string> all_texts() {
    // Built from whole_lines, so it holds spoken lines and their pieces but neither "/rename"
    // names nor closings. The walk by table and then level is the order by_table has to reproduce.
    std::vector<std::string> out;
    for (int t = 0; t < 3; ++t)
        for (int level = 0; level < DIALOG_SLOTS; ++level)
            if (const DialogScript* s = fx::stream(t, level))
                for (const fx::WholeLine& w : fx::whole_lines(*s)) out.insert(out.end(), w.texts.begin(), w.texts.end());
    return out;
}

// The names that "/rename" gives in a stream, in order.
std::vector<std::string> renames(int table, int level) {
    // An empty name is kept as an entry: level 4 gives "" and then the name from entry 30. The
    // slot must hold a stream, as it is dereferenced unchecked.
    std::vector<std::string> out;
    std::string error;
    for (const fx::Command& c : fx::commands(*fx::stream(table, level), error))
        if (c.name == "/rename") out.push_back(std::get<std::string>(c.args[0]));
    return out;
}

// Switches as the settings page does, with every builder behind its hook, from Japanese to
// German and on to French: each switch leaves exactly one build, in the new language, with
// the names of the new text table.
TEST(StoryStreams, SwitchesBetweenTheTranslatedStories) {
    reset_globals();
    reset_hooks();
    StoryHooks& h = hooks().story;
    h.free_dialogs = &free_dialogs;
    h.init_dialogs_english = &init_dialogs_english;
    h.init_dialogs_russian = &init_dialogs_russian;
    h.init_dialogs_german = &init_dialogs_german;
    h.init_dialogs_french = &init_dialogs_french;
    h.init_dialogs_japanese = &init_dialogs_japanese;
    h.init_dialogs_portuguese = &init_dialogs_portuguese;
    // Flattens the scenes into one list in the order given, which loses the scene borders;
    // by_table finds them again from the slot counts of the skeletons.
    auto texts_of = [](const std::vector<story::SceneTexts>& scenes) {
        std::vector<std::string> out;
        for (const story::SceneTexts& scene : scenes)
            for (const char* t : scene) out.emplace_back(t);
        return out;
    };
    // The streams in table order hold the scenes' texts in that order too.
    auto by_table = [](std::vector<std::string> texts) {
        // Pairs each skeleton's slot with its index, so that sorting by table and level still
        // tells which block of texts belongs to the scene.
        std::vector<std::pair<std::pair<int, int>, size_t>> order;
        const auto& sk = story::english_skeletons();
        for (size_t i = 0; i < sk.size(); ++i) order.push_back({{sk[i].table, sk[i].level}, i});
        std::sort(order.begin(), order.end());
        std::vector<size_t> first(sk.size());
        // A running sum gives the start of each scene's block: with 24, 5 and 10 texts the starts
        // are 0, 24 and 29. The size of scene i must be added before i advances; the other way
        // round, the sum would use the next scene's size and read past the end of the skeletons on
        // the last step.
        for (size_t i = 0, at = 0; i < sk.size(); at += static_cast<size_t>(story::text_slots(sk[i])), ++i) first[i] = at;
        std::vector<std::string> out;
        for (const auto& [slot, i] : order)
            out.insert(out.end(), texts.begin() + static_cast<long>(first[i]),
                       texts.begin() + static_cast<long>(first[i] + static_cast<size_t>(story::text_slots(sk[i]))));
        return out;
    };
    struct Step {
        // The number set_language takes, not a position in LANGUAGES.
        int language;
        const std::vector<story::SceneTexts>& texts;
    };
    const Step steps[] = {{5, story::japanese_texts()}, {2, story::german_texts()}, {4, story::french_texts()},
                          {6, story::portuguese_texts()}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.language);
        // Goes back to the English base before each language, so entries written by the previous
        // translation are not carried into the next one.
        set_language(0, false);
        set_language(step.language, true);
        EXPECT_EQ(global.LANGUAGE, step.language);
        EXPECT_EQ(fx::stream_count(), 34);
        // Compares the full wording, unmasked and in order, so a text left over from the previous
        // language or placed in the wrong scene fails.
        EXPECT_EQ(all_texts(), by_table(texts_of(step.texts)));
        EXPECT_EQ(renames(LEVEL_START, 1), std::vector<std::string>{global.TEXT[89]});
        // The outer parentheses are needed: without them the preprocessor would split the macro's
        // arguments at the comma inside the braces.
        EXPECT_EQ(renames(LEVEL_START, 4), (std::vector<std::string>{"", global.TEXT[30]}));
        EXPECT_EQ(renames(BOSS, 40), std::vector<std::string>{global.TEXT[30]});
        EXPECT_EQ(fx::masked(*fx::stream(LEVEL_START, 4)).size(), 46u);
    }
    // French names the Illuminaptor at level 4 and at the level-40 boss in its own table.
    set_language(0, false);
    set_language(4, true);
    // Spelled out as a literal, because a comparison with entry 30 would hold for whatever name
    // the table has.
    EXPECT_EQ(renames(LEVEL_START, 4), (std::vector<std::string>{"", "ILLUMINAPTOR"}));
    EXPECT_EQ(renames(BOSS, 40), std::vector<std::string>{"ILLUMINAPTOR"});
    reset_hooks();
}

// The runner's view of a slot: the stream as a JSON list, numbers as numbers; -1 for a slot
// without a stream or outside a table.
TEST(StoryStreams, DialogTokensGivesTheStreamAsAList) {
    build(false);
    rt::Registry reg;
    story::register_story_scripts(reg);
    const rt::Script* call = reg.script("dialog_tokens");
    ASSERT_NE(call, nullptr);
    nlohmann::json list = nlohmann::json::parse(rt::value_text((*call)({0.0, 3.0})));
    // The same 67 tokens that the English row for level 3 lists, so the list leaves out no token.
    ASSERT_EQ(list.size(), 67u);
    EXPECT_EQ(list[0], "/create");
    EXPECT_TRUE(list[1].is_number());
    EXPECT_EQ(list[1], 3);
    // Index 15 is the text of the first line: the five commands before it take tokens 0 to 12,
    // then "/speak" is 13, its speaker 14 and its text 15.
    EXPECT_EQ(list[15].get<std::string>().empty(), false);
    EXPECT_EQ(nlohmann::json::parse(rt::value_text((*call)({1.0, 50.0}))).size(), 5u);
    // In turn: two levels without a scene, a level after the last boss scene, a negative level, a
    // fractional level that must not be rounded to scene 2 or 3, a table that does not exist, and
    // a call with no arguments.
    const std::vector<rt::Value> empty[] = {{0.0, 8.0}, {2.0, 20.0}, {1.0, 51.0}, {0.0, -1.0}, {0.0, 2.5}, {3.0, 1.0}, {}};
    for (const auto& args : empty) EXPECT_EQ((*call)(args), rt::Value(-1.0)) << args.size();
}

}  // namespace
