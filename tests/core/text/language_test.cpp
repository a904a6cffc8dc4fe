/*
 * Checks the table of game texts, global.TEXT, and what a language switch does to it and to the
 * values derived from it. The fixture fills the table, selects English and replaces the story
 * hooks with recorders, so a test can see which ones ran, in what order and in what state. Most
 * tests then go through switch_to(), which loads English before the wanted language. The remaining
 * tests cover the guess of a language from a device code and the emoji lists.
 */
#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/text/language.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/sys/os.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fresh table in English as start-up leaves it, with story builders that record what
// they see of the table when they run.
class Language : public ::testing::Test {
protected:
    std::vector<std::string> calls;

    void SetUp() override {
        reset_globals();
        reset_hooks();
        StoryHooks& h = hooks().story;
        // Records an entry as it reads at the moment of the call, which shows which table was
        // loaded when the dialogs were freed.
        h.free_dialogs = [this] { calls.push_back("free:" + global.TEXT[29]); };
        auto builder = [this](const char* name) {
            // The language number is read when the hook runs, not when it is made, so it shows
            // whether the switch had already taken place.
            return [this, name] { calls.push_back(std::string(name) + ":" + std::to_string(global.LANGUAGE)); };
        };
        h.init_dialogs_english = builder("english");
        h.init_dialogs_russian = builder("russian");
        h.init_dialogs_german = builder("german");
        h.init_dialogs_french = builder("french");
        h.init_dialogs_japanese = builder("japanese");
        h.init_dialogs_portuguese = builder("portuguese");
        init_localization();
        // No rebuild is requested here, so calls is still empty when a test begins.
        set_language(0, false);
    }
    // The hooks hold a pointer to this fixture and must not outlive it.
    void TearDown() override { reset_hooks(); }

    // The settings page's switch: the English base, then the language with a rebuild.
    void switch_to(int lang) {
        // A language may leave entries unset, and these must show English rather than the language
        // before. This step skips the rebuild, so a switch frees and builds the story once.
        set_language(0, false);
        set_language(lang, true);
    }
};

TEST_F(Language, EnglishTableSpotChecks) {
    struct Case {
        int entry;
        const char* text;
    };
    // The samples include both row breaks, newline and "#", as well as empty entries. The trailing
    // newline in 99 and the trailing space in 108 matter because a value is appended to those
    // texts.
    const Case cases[] = {
        {0, "More\nrockets"}, {10, "Infinite\nadrenaline"}, {17, "The less your hp - the more damage you do!"},
        {29, "RIZUZE"}, {32, ""}, {49, "ANCIENT SERVER\nIS UNAVAILABLE\nCHECK YOUR CONNECTION"},
        {53, "Buy a#life!"}, {99, "NEXT REWARD IN\n"}, {108, "PLAY TODAY\nTO GET "}, {125, ""},
        {134, "TAP ON THE SIDES#OF THE SCREEN#TO MOVE"}, {145, "FA$T"}, {150, "LEVEL"}, {157, "POT"},
        {161, "SET"}, {178, "CORNHEADS WITH ARTIFICIAL INTELLIGENCE. DON'T WORRY, THEY AGREED TO IT"},
        {191, "まったく読む必要はありません"}, {196, "SOUTH POLE"}, {199, "Yes"},
        {122, "This game may potentially trigger seizures for people with photosensitive epilepsy.#Viewer discretion is advised."},
    };
    // Must stop the test on failure, because the loop below indexes the table without a check.
    ASSERT_EQ(global.TEXT.size(), 200u);
    for (const Case& c : cases) EXPECT_EQ(global.TEXT[c.entry], c.text) << "entry " << c.entry;
    EXPECT_EQ(global.cornedModel, 52);
    EXPECT_EQ(global.bottomTextLength, 3);
}

TEST_F(Language, RouletteEntriesBreakOnlyWithNewlines) {
    // Entries 0 to 21 and three single ones; a "#" in any of them fails the test.
    std::vector<int> entries = {44, 66, 109};
    for (int i = 0; i <= 21; ++i) entries.push_back(i);
    for (int e : entries) EXPECT_EQ(global.TEXT[e].find('#'), std::string::npos) << "entry " << e;
}

TEST_F(Language, NamesAndSharedEntriesReadTheSameInEveryLanguage) {
    const char* names[] = {"English", "Русский", "Deutsch", "Español", "Français", "日本語", "Português"};
    for (int lang = 0; lang < 7; ++lang) {
        switch_to(lang);
        // Entry 75 + j holds the name of language j in that language, so the order here must
        // follow the language numbers.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(global.TEXT[75 + j], names[j]) << "language " << lang;
        EXPECT_EQ(global.TEXT[32], "") << "language " << lang;
        EXPECT_EQ(global.TEXT[198], "To get the reward share only to the social networks") << "language " << lang;
        // Two entries are exempt in one language each: 125 in language 3 and 191 in language 5.
        if (lang != 3) {
            EXPECT_EQ(global.TEXT[125], "") << "language " << lang;
        }
        if (lang != 5) {
            EXPECT_EQ(global.TEXT[191], "まったく読む必要はありません") << "language " << lang;
        }
    }
}

TEST_F(Language, GermanAfterRussianShowsTheRouletteInEnglish) {
    switch_to(1);
    // Going through Russian first is the point: without the English base, its texts would remain
    // in the entries that German does not set. Entries 0 and 21 are the two ends of the range.
    switch_to(2);
    EXPECT_EQ(global.LANGUAGE, 2);
    EXPECT_EQ(global.TEXT[0], "More\nrockets");
    EXPECT_EQ(global.TEXT[21], "Adrenaline never ends!");
}

TEST_F(Language, CornedModelFollowsTheLanguage) {
    struct Case {
        int from, to, corned;
    };
    // Language 1 is the one case with 53. The rows that start from it prove that the value returns
    // to 52 and is not left over.
    const Case cases[] = {{0, 1, 53}, {1, 5, 52}, {1, 6, 52}, {1, 2, 52}, {0, 0, 52}};
    for (const Case& c : cases) {
        switch_to(c.from);
        switch_to(c.to);
        EXPECT_EQ(global.cornedModel, c.corned) << c.from << " -> " << c.to;
    }
}

TEST_F(Language, RebuildFreesFirstAndBuildsAfterTheTable) {
    struct Case {
        int lang;
        const char* builder;
    };
    // Language 3 has no builder of its own and uses the English one, which still sees 3 as the
    // current language.
    const Case cases[] = {{0, "english"}, {1, "russian"}, {2, "german"}, {3, "english"},
                          {4, "french"}, {5, "japanese"}, {6, "portuguese"}};
    for (const Case& c : cases) {
        calls.clear();
        switch_to(c.lang);
        // Freeing sees the English entry from the base step, and the builder sees the new number.
        // Comparing the whole list also rules out extra calls and a reversed order.
        std::vector<std::string> expected = {"free:RIZUZE", std::string(c.builder) + ":" + std::to_string(c.lang)};
        EXPECT_EQ(calls, expected) << "language " << c.lang;
    }
}

TEST_F(Language, WithoutReloadTheStoryIsLeftAlone) {
    set_language(1, false);
    set_language(4, false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(global.LANGUAGE, 4);
}

TEST_F(Language, UnknownLanguageNumberIsEnglish) {
    // Valid numbers are 0 to 6, so -1 and 7 lie just outside. The rebuild must use the replaced
    // number too, hence "english:0".
    for (int bad : {-1, 7, 99}) {
        calls.clear();
        set_language(bad, true);
        EXPECT_EQ(global.LANGUAGE, 0) << bad;
        EXPECT_EQ(global.TEXT[157], "POT") << bad;
        EXPECT_EQ(calls, (std::vector<std::string>{"free:RIZUZE", "english:0"})) << bad;
    }
}

TEST_F(Language, BottomTextLengthCountsCharactersNotBytes) {
    EXPECT_EQ(global.bottomTextLength, 3);
    global.TEXT[157] = "ГОРШКИ";  // 6 characters, 12 bytes
    update_bottom_text_length();
    EXPECT_EQ(global.bottomTextLength, 6);
    // The length is that of the longest entry from 157 to 161, but at least 3: five texts of one
    // character still give 3.
    for (int i = 157; i <= 161; ++i) global.TEXT[i] = "X";
    update_bottom_text_length();
    EXPECT_EQ(global.bottomTextLength, 3);
    global.TEXT[161] = "SETTINGS";
    update_bottom_text_length();
    EXPECT_EQ(global.bottomTextLength, 8);
}

TEST(GuessLanguage, FromTheDeviceCode) {
    struct Case {
        const char* code;
        int lang;
    };
    // The first two letters decide, in either case; a region, encoding or variant after them is
    // ignored. Several codes share a language, and an unlisted, empty or one-letter code gives 0.
    const Case cases[] = {
        {"ru", 1}, {"uk", 1}, {"be", 1}, {"kk", 1}, {"lt", 1}, {"uz", 1}, {"ab", 1}, {"de", 2}, {"es", 3},
        {"ca", 3}, {"fr", 4}, {"ja", 5}, {"pt", 6}, {"en", 0}, {"zh", 0}, {"", 0}, {"C", 0},
        {"pt-BR", 6}, {"ru_RU.UTF-8", 1}, {"de_DE@euro", 2}, {"ja-JP", 5}, {"en_US", 0}, {"FR", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(guess_language_from_code(c.code), c.lang) << "'" << c.code << "'";
}

TEST(GuessLanguage, ReadsTheDeviceLocaleAndReportsTheChoice) {
    reset_globals();
    kits::reset();
    kits::tracker::init("test");
    // Drops whatever the tracker's start may have logged, so the count below covers the guess
    // alone.
    kits::clear_events();
    sys::set_locale("uk_UA.UTF-8");
    EXPECT_EQ(guess_language(), 1);
    sys::set_locale("");
    std::vector<kits::KitEvent> events = kits::events_of(kits::Kit::web_tracker);
    ASSERT_EQ(events.size(), 1u);
    // The report carries the two-letter code instead of the full locale, and the chosen language
    // by its own name, as in the text table.
    EXPECT_EQ(events[0].args, (std::vector<std::string>{"Language guessing", "uk", "Русский"}));
    EXPECT_EQ(events[0].value, 0);
    kits::reset();
}

TEST(Emoji, OnePerWorldAndTheMegaphone) {
    reset_globals();
    init_emoji();
    // The whole vector is compared, so both the number of worlds and their order count.
    const std::vector<std::string> worlds = {"\xF0\x9F\x8F\x9B", "\xF0\x9F\x8F\x9C", "\xE2\x9B\xA9",
                                             "\xF0\x9F\xA5\xB6", "\xE2\x98\x83\xEF\xB8\x8F", "\xF0\x9F\x96\xA5"};
    EXPECT_EQ(global.worldEmoji, worlds);
    EXPECT_EQ(global.challengeEmoji, "\xF0\x9F\x93\xA3");
}

}  // namespace
