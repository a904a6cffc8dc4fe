// The voice banks, the cast table and the three dialog tables.

#include "core/helpers.hpp"
#include "fixture.hpp"
#include "gameplay/loadout.hpp"

namespace {

using Tables = StoryTest;

// Each row is checked three ways: the bank's samples in order, the name found from the bank's
// address, and the address found from the name. The rows hold pointers to the globals because the
// last check compares addresses, and a copy with equal samples would fail it.
TEST_F(Tables, BanksHoldTheirSounds) {
    struct {
        const std::vector<double>* bank;
        const char* name;
        std::vector<double> sounds;
    } cases[] = {
        {&global.dialogVoiceAnime, "dialogVoiceAnime", {86, 87, 88, 89, 90}},
        {&global.dialogVoiceFemale, "dialogVoiceFemale", {59, 60, 61, 62, 63, 64, 65, 66, 67}},
        {&global.dialogVoiceHorse, "dialogVoiceHorse", {83, 84, 85}},
        {&global.dialogVoiceMale, "dialogVoiceMale", {68, 69, 70, 71, 72, 73, 74, 75, 76}},
        {&global.dialogVoicePigeon, "dialogVoicePigeon", {54}},
        {&global.dialogVoiceReptile, "dialogVoiceReptile", {77, 78, 79, 80}},
        {&global.dialogVoiceSnake, "dialogVoiceSnake", {81, 82}},
        {&global.dialogVoiceWhisper, "dialogVoiceWhisper", {104}},
        {&global.phrasesRizuze, "phrasesRizuze", {3, 4, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*c.bank, c.sounds) << c.name;
        EXPECT_EQ(voice_bank_name(c.bank), c.name);
        EXPECT_EQ(voice_bank_by_name(c.name), c.bank);
    }
}

// A bank with one sample has nothing else to choose, so the no-repeat rule must give way there and
// return the same value on every call.
TEST_F(Tables, OneSampleBanksPlayTheirOnlySampleAndOthersNeverRepeat) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(random_but_not_last(global.dialogVoicePigeon), 54);
        EXPECT_EQ(random_but_not_last(global.dialogVoiceWhisper), 104);
    }
    // No bank holds -1, so the first draw passes whatever it is. With only 81 and 82 to choose
    // from, the rule then forces strict alternation: after 81 comes 82, then 81 again.
    double last = -1;
    for (int i = 0; i < 40; ++i) {
        double v = random_but_not_last(global.dialogVoiceSnake);
        EXPECT_NE(v, last);
        last = v;
    }
}

TEST_F(Tables, CastAndMatesReferToTheBanksThemselves) {
    // Two records on the same bank share one no-repeat memory with the bank itself.
    EXPECT_EQ(global.characters[0].voice, &global.dialogVoiceMale);
    EXPECT_EQ(global.characters[3].voice, &global.dialogVoiceMale);
    EXPECT_EQ(global.characters[10].voice, &global.dialogVoiceAnime);
    double last = random_but_not_last(*global.characters[0].voice);
    for (int i = 0; i < 30; ++i) {
        // Even turns draw through record 3's pointer and odd turns from the global itself, after a
        // first draw through record 0. If a record had a copy of the bank, with its own memory of
        // the last sample, two neighbouring draws could match.
        double v = random_but_not_last(i % 2 ? global.dialogVoiceMale : *global.characters[3].voice);
        EXPECT_NE(v, last);
        last = v;
    }
    // A rebuild of the stories leaves the banks where they are.
    const std::vector<double>* before = global.characters[4].voice;
    // The records hold bare pointers, so a bank that moved during the rebuild would leave them
    // pointing at the wrong place. The address is taken before the switch and compared with both
    // the record and the global after it.
    set_language(1, true);
    EXPECT_EQ(global.characters[4].voice, before);
    EXPECT_EQ(&global.dialogVoiceReptile, before);
}

TEST_F(Tables, CastRecordsFromTheTable) {
    struct {
        int record, field;
        // Compared with no tolerance, so fractions such as -0.195 must be written here just as the
        // table has them.
        double value;
    } cases[] = {
        {0, CHARACTER_NAME, 29},       {0, CHARACTER_TEXTCOL, 13127728}, {1, CHARACTER_SKIN, 8},
        {1, CHARACTER_PITCH, 1.3},     {2, CHARACTER_HEAD, -1},          {3, CHARACTER_HEADSPRITE, 130},
        {4, CHARACTER_MOUTH, -2},      {4, CHARACTER_HEADOPEN, 2},       {4, CHARACTER_HUE, -0.195},
        {4, CHARACTER_GUNS, 2},        {5, CHARACTER_TEXTCOL, 10551471}, {6, CHARACTER_PITCH, 0.9},
        {6, CHARACTER_NAME, 32},       {7, CHARACTER_HUE, 0.408},        {8, CHARACTER_JET_DOWN, 9895680},
        {9, CHARACTER_HUE, -0.53},     {9, CHARACTER_HEADOPEN, 5},       {10, CHARACTER_SKIN, 15},
        {10, CHARACTER_EYES, 6},       {11, CHARACTER_HEADSPRITE, 133},  {11, CHARACTER_MOUTH, 5},
        {1, CHARACTER_JET_UP, 64767},  {4, CHARACTER_JET_UP, 16748544},  {2, CHARACTER_JET_UP, 65496},
    };
    // An assertion that ends the test, because the loop over the banks below indexes records 0 to
    // 11 directly.
    ASSERT_EQ(global.characters.size(), 12u);
    for (const auto& c : cases) EXPECT_EQ(character_field(c.record, c.field), c.value) << c.record << "/" << c.field;
    // Listed in record order: the position in this array is the record number, so the fifth entry
    // belongs to record 4.
    const VoiceBank banks[] = {&global.dialogVoiceMale,    &global.dialogVoiceMale,   &global.dialogVoiceMale,
                               &global.dialogVoiceMale,    &global.dialogVoiceReptile, &global.dialogVoiceWhisper,
                               &global.dialogVoiceMale,    &global.dialogVoiceFemale, &global.dialogVoiceSnake,
                               &global.dialogVoiceHorse,   &global.dialogVoiceAnime,  &global.dialogVoiceMale};
    for (int r = 0; r < 12; ++r) EXPECT_EQ(global.characters[r].voice, banks[r]) << r;
    // The name field is an index into TEXT: record 0 holds 29, and its name is read from TEXT[29].
    EXPECT_EQ(character_name(0), "RIZUZE");
    EXPECT_EQ(character_name(4), "ILLUMINAPTOR");
    EXPECT_EQ(character_name(6), "");  // the narrator has no name tab
    // Record 12 is one past the last, and the lookup answers with an empty name.
    EXPECT_EQ(character_name(12), "");
}

TEST_F(Tables, SlotsAreEmptyAndLookupsOutsideHaveNoScene) {
    for (DialogTable* t : {&global.DIALOGS, &global.DIALOGS_BOSS, &global.DIALOGS_OUTRO}) {
        // 51 slots make 0 to 50 the valid levels, which is why 50 is filled below and 51 is tried
        // as the first level outside.
        ASSERT_EQ(t->size(), 51u);
        for (const DialogSlot& s : *t) EXPECT_FALSE(s);
    }
    set_dialog(global.DIALOGS, 9, {std::string("/wait")});
    set_dialog(global.DIALOGS, 41, {std::string("/wait")});
    set_dialog(global.DIALOGS_BOSS, 50, {std::string("/wait")});
    struct {
        const DialogTable* table;
        double level;
        bool scene;
    } cases[] = {
        {&global.DIALOGS, 8, false},       {&global.DIALOGS, 9, true},       {&global.DIALOGS, 41, true},
        {&global.DIALOGS, 42, false},      {&global.DIALOGS_BOSS, 45, false}, {&global.DIALOGS_BOSS, 50, true},
        {&global.DIALOGS_BOSS, 51, false}, {&global.DIALOGS, -1, false},      {&global.DIALOGS, 9.5, false},
        {&global.DIALOGS, 2.5, false},     {&global.DIALOGS_OUTRO, 20, false},
    };
    // Level 9.5 must find nothing although slot 9 is filled, so a fractional level is not cut down
    // to a whole one. Levels 8, 42 and 45 are inside the table but empty, and they also give null.
    for (const auto& c : cases) EXPECT_EQ(dialog_at(*c.table, c.level) != nullptr, c.scene) << c.level;
    set_dialog(global.DIALOGS, 51, {std::string("/wait")});  // outside the table: ignored
    // A fractional level is ignored on writing too: were 2.5 cut down to 2, the next check would
    // find a stream in slot 2.
    set_dialog(global.DIALOGS, 2.5, {std::string("/wait")});
    EXPECT_FALSE(global.DIALOGS[2]);
}

TEST_F(Tables, RebuildLeavesNoStreamOfTheOldLanguage) {
    // With a builder that writes nothing, a slot still filled after the switch can only hold a
    // stream from before it.
    hooks().story.init_dialogs_russian = [] {};
    set_dialog(global.DIALOGS, 1, {std::string("/wait")});
    set_dialog(global.DIALOGS, 41, {std::string("/wait")});
    set_dialog(global.DIALOGS_BOSS, 50, {std::string("/wait")});
    set_dialog(global.DIALOGS_OUTRO, 10, {std::string("/wait")});
    set_language(1, true);
    for (DialogTable* t : {&global.DIALOGS, &global.DIALOGS_BOSS, &global.DIALOGS_OUTRO})
        for (const DialogSlot& s : *t) EXPECT_FALSE(s);
}

TEST_F(Tables, BuilderCopiesTheNameOfTheLanguageInForce) {
    // A fixture builder in the way the story builders copy TEXT entries into streams.
    auto builder = [] {
        DialogScript& s = global.DIALOGS[4].emplace();
        // The name goes in as a string of its own at index 3, the element both checks read back,
        // so a later change to TEXT does not reach a stream already built.
        s = {std::string("/create"), 4.0, std::string("/rename"), global.TEXT[30]};
    };
    hooks().story.init_dialogs_english = builder;
    // The Russian table is laid over TEXT before its builder runs; until its texts are
    // written the fixture lays the name itself.
    hooks().story.init_dialogs_russian = [&] {
        global.TEXT[30] = "ИЛЛЮМИНАПТОР";
        builder();
    };
    set_language(0, true);
    // Copied out before the switch, since the Russian builder emplaces a new stream in the same
    // slot and a reference into the old one would no longer be valid.
    const std::string english = std::get<std::string>((*global.DIALOGS[4])[3]);
    set_language(0, false);
    set_language(1, true);
    const std::string russian = std::get<std::string>((*global.DIALOGS[4])[3]);
    EXPECT_EQ(english, "ILLUMINAPTOR");
    EXPECT_EQ(russian, "ИЛЛЮМИНАПТОР");
}

TEST_F(Tables, DressedBodyKeepsItsNameAndTheHeroFollowsTheLanguage) {
    auto* m = rt::create<oMate>(0, 0);
    setup_homie(*m, 4);
    EXPECT_EQ(m->name, "ILLUMINAPTOR");
    EXPECT_EQ(m->character_id, 4);
    // The body gets the address of the shared bank, not its samples, so its draws count towards
    // the same no-repeat memory.
    EXPECT_EQ(m->voiceSample, &global.dialogVoiceReptile);
    EXPECT_EQ(m->dialogHue, -0.195);
    set_language(0, false);
    set_language(1, true);
    // Set after the switch, so that the two checks below tell a stored name from one looked up:
    // the body keeps the string it was dressed with, while character_name reads TEXT at the time
    // of the call.
    global.TEXT[29] = "РИЗУЗЕ";  // as the Russian table lays it
    global.TEXT[30] = "ИЛЛЮМИНАПТОР";
    EXPECT_EQ(m->name, "ILLUMINAPTOR");  // dressed before the change
    EXPECT_EQ(character_name(0), "РИЗУЗЕ");
}

}  // namespace
