/*
 * Runs save(), load(), reset_progress() and the typed JSON readers against real files in the data
 * folder that the fixture makes anew for each test. State travels through the one shared `global`
 * record: a test fills it, save() packs it into the WAKEUP container, and then either read_save()
 * unpacks the raw JSON or new_launch() wipes the record and load(0) fills it again. Without that
 * wipe a round trip would prove nothing, because the values would still be in memory. Kills are
 * imitated through the encode step hook, which can stop a save between two of its steps.
 */
#include "save_fixture.hpp"

#include "platform/io/codec.hpp"

#include <cmath>
#include <limits>

namespace {

// A played game: what the record holds after some levels.
void play_a_while() {
    // save() writes nothing while introLevel is 1, so the tests that expect a file depend on this
    // 0.
    global.introLevel = 0;
    // These numbers differ from what reset_progress() sets (money 4321 against 600, level 12
    // against 1), so a field that was not restored or not reset fails its check.
    global.SECURE_MONEY = 4321;
    global.SECURE_DONAT = 25;
    global.SECURE_LEVEL = 12;
    global.SECURE_UPGRADES = {4, 1, 2, 2, 3, 1, 0};
    global.SECURE_MATES = {5, 1};
    global.SECURE_OWNPOT[2] = 1;
    global.SECURE_FLAMES[3] = 1;
    // The fractions used here (.25, .75, .5) are exact in binary, which lets the round trip be
    // compared with EXPECT_EQ instead of a tolerance.
    global.SECURE_LAST_TIME_WORLDS[0] = 45100.25;
    global.SECURE_LAST_TIME_SHARED = 45101;
    global.SECURE_SHARED_TODAY = 1;
    global.maxScores = 800;
    global.skinSelected = 2;
    global.soundsGain = 0.75;
    global.LANGUAGE = 5;
    global.totalTime = 1234.5;
    global.attemptsWas = 3;
    global.playerId = "g7";
    // Two characters outside ASCII: the name is stored as base64 of its UTF-8 bytes and must come
    // back unchanged.
    global.playerName = "\u65e5\u672c";
    global.tutorialViewed[10] = 1;
    global.ANALIZED = {{"12", 3}};
}

TEST_F(SaveTest, SaveWritesEveryKey) {
    play_a_while();
    global.udid = "dev-1";
    global.deviceName = "PC";
    // The "vhs" value is asked from this hook at save time, so it must be set before save(); its
    // 1.0 is the 1 expected below.
    save_hooks().camcorder_effect = [] { return 1.0; };
    save();
    Json o = read_save("WAKEUP");
    ASSERT_TRUE(o.is_object());
    for (const char* key : {"money", "donat", "level", "lastTimeWorlds", "upgrades", "mates", "ownpots", "flames",
                            "lastTimeShared", "sharedToday", "maxScores", "skinSelected", "flameSelected",
                            "introLevel", "soundsGain", "musicGain", "quality", "vhs", "autoQuality", "lang",
                            "languages", "totalTime", "attemptsWas", "betaSaveVersion", "time", "udid", "playerId",
                            "playerName", "deviceName", "analized", "betatester"})
        EXPECT_TRUE(o.contains(key)) << key;
    // The tutorial flags are stored as eleven separate keys, tutorialViewed0 to tutorialViewed10,
    // not as one list.
    for (int i = 0; i < 11; ++i) EXPECT_TRUE(o.contains("tutorialViewed" + std::to_string(i))) << i;
    EXPECT_EQ(o["money"], 4321);
    EXPECT_EQ(o["ownpots"].size(), 16u);
    EXPECT_EQ(o["lastTimeWorlds"].size(), 6u);
    EXPECT_EQ(o["vhs"], 1);  // from the run controller, not the loaded setting
    EXPECT_EQ(o["languages"], 7);
    EXPECT_EQ(o["betaSaveVersion"], 2);
    EXPECT_EQ(o["betatester"], 0);
    EXPECT_EQ(o["udid"], "dev-1");
    EXPECT_EQ(o["playerName"], io::base64_encode(std::string("\u65e5\u672c")));
    // The write time: a day-count number with 25 decimals.
    const std::string t = o["time"].get<std::string>();
    // Must stop the test here: with no point in the text, the subtraction below would work on npos
    // and give a meaningless count.
    ASSERT_NE(t.find('.'), std::string::npos);
    EXPECT_EQ(t.size() - t.find('.') - 1, 25u);
    EXPECT_GT(std::stod(t), sys::never_time());
}

TEST_F(SaveTest, SavedProgressLoadsBackInANewLaunch) {
    play_a_while();
    save();
    // Wipes the record, so whatever the checks below find can only have come from the file.
    new_launch();
    EXPECT_EQ(load(0), 1);
    EXPECT_EQ(global.SECURE_MONEY, 4321);
    EXPECT_EQ(global.SECURE_DONAT, 25);
    EXPECT_EQ(global.SECURE_LEVEL, 12);
    EXPECT_EQ(global.SECURE_UPGRADES, (std::vector<double>{4, 1, 2, 2, 3, 1, 0}));
    EXPECT_EQ(global.SECURE_MATES, (std::vector<double>{5, 1}));
    EXPECT_EQ(global.SECURE_OWNPOT[2], 1);
    EXPECT_EQ(global.SECURE_FLAMES[3], 1);
    EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS[0], 45100.25);
    EXPECT_EQ(global.SECURE_LAST_TIME_SHARED, 45101);
    EXPECT_EQ(global.skinSelected, 2);
    EXPECT_EQ(global.soundsGain, 0.75);
    EXPECT_EQ(global.LANGUAGE, 5);
    EXPECT_EQ(global.totalTime, 1234.5);
    EXPECT_EQ(global.playerId, "g7");
    EXPECT_EQ(global.playerName, "\u65e5\u672c");
    EXPECT_EQ(global.tutorialViewed[10], 1);
    EXPECT_EQ(global.ANALIZED, (std::map<std::string, double>{{"12", 3}}));
    EXPECT_GT(global.lastSaveTime, sys::never_time());
    // load() also has a path that creates a first save; this log line would show that it was taken
    // instead of reading the file.
    EXPECT_FALSE(logged("Initial save creation"));
}

TEST_F(SaveTest, NothingIsSavedDuringTheIntroLevel) {
    global.introLevel = 1;
    save();
    EXPECT_FALSE(io::file_exists("WAKEUP"));
    // The temporary file is checked too, which shows that the save gives up before its first write
    // and not just before the rename.
    EXPECT_FALSE(io::file_exists(save_temp_name()));
}

// JSON has no NaN or infinity, so save() must replace them before writing. The replacement depends
// on the field: money falls back to 0, but level and soundsGain to 1 and a world time to
// never_time(). In a list the bad element is replaced in its place.
TEST_F(SaveTest, NonFiniteValuesAreWrittenAsTheirDefault) {
    play_a_while();
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    global.SECURE_MONEY = nan;
    global.SECURE_LEVEL = inf;
    global.soundsGain = -inf;
    global.SECURE_UPGRADES[0] = nan;
    global.SECURE_MATES[1] = inf;
    global.SECURE_LAST_TIME_WORLDS[2] = nan;
    global.tutorialViewed[1] = nan;
    global.ANALIZED["5"] = inf;
    save();
    Json o = read_save("WAKEUP");
    ASSERT_TRUE(o.is_object());
    EXPECT_EQ(o["money"], 0);
    EXPECT_EQ(o["level"], 1);
    EXPECT_EQ(o["soundsGain"], 1);
    EXPECT_EQ(o["upgrades"][0], 1);
    EXPECT_EQ(o["mates"][1], 1);
    EXPECT_EQ(o["lastTimeWorlds"][2], sys::never_time());
    EXPECT_EQ(o["tutorialViewed1"], 0);
    EXPECT_EQ(o["analized"]["5"], 0);
    // A finite value beside the bad ones is kept as it is.
    EXPECT_EQ(o["donat"], 25);
}

// Type 1 resets the progress in money, level, upgrades, mates and pots, and keeps flames, world
// times, scores, skin and totals. Type 0 resets both groups.
TEST_F(SaveTest, ResetProgressByType) {
    struct Case { double type; bool resets_the_rest; };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.type);
        new_launch();
        play_a_while();
        // Together with pot 2 from play_a_while() this gives a low and a high pot to clear; pot 0
        // alone stays owned.
        global.SECURE_OWNPOT[13] = 1;
        reset_progress(c.type);
        EXPECT_EQ(global.SECURE_MONEY, 600);
        EXPECT_EQ(global.SECURE_DONAT, 10);
        EXPECT_EQ(global.SECURE_LEVEL, 1);
        EXPECT_EQ(global.SECURE_UPGRADES, (std::vector<double>{1, 0, 0, 1, 1, 1, 0}));
        EXPECT_EQ(global.SECURE_MATES, (std::vector<double>{1, 1}));
        EXPECT_EQ(global.SECURE_OWNPOT, (std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        if (c.resets_the_rest) {
            EXPECT_EQ(global.SECURE_FLAMES, (std::vector<double>{1, 0, 0, 0, 0}));
            EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS, std::vector<double>(6, sys::never_time()));
            EXPECT_EQ(global.maxScores, 0);
            EXPECT_EQ(global.skinSelected, 0);
            EXPECT_EQ(global.totalTime, 0);
            EXPECT_EQ(global.attemptsWas, 0);
        } else {
            EXPECT_EQ(global.SECURE_FLAMES[3], 1);
            EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS[0], 45100.25);
            EXPECT_EQ(global.maxScores, 800);
            EXPECT_EQ(global.skinSelected, 2);
            EXPECT_EQ(global.totalTime, 1234.5);
            EXPECT_EQ(global.attemptsWas, 3);
        }
        // Things no reset touches.
        EXPECT_EQ(global.SECURE_LAST_TIME_SHARED, 45101);
        EXPECT_EQ(global.soundsGain, 0.75);
        // introLevel was 0 when the reset ran, so a save() inside it would have left a file. The
        // caller has to save if the reset is to last.
        EXPECT_FALSE(io::file_exists("WAKEUP"));
    }
}

// A kill after any step of a save leaves the old or the new progress, never a fresh start.
TEST_F(SaveTest, KillDuringSaveKeepsOldOrNewProgress) {
    struct Case {
        EncodeStep step;
        long long torn_temp;  // >= 0: the kill left the temporary file with only this many bytes
        double money_after;
    };
    const double OLD = 1111, NEW = 2222;
    // The rename is the point where the new save takes over: a kill at any step before it loads
    // 1111, at it or later 2222. The torn sizes 0, 20 and 100 show that a partial temporary file
    // is not taken for a save.
    const Case cases[] = {
        {EncodeStep::temp_written, 0, OLD},   {EncodeStep::temp_written, 20, OLD},
        {EncodeStep::temp_written, 100, OLD}, {EncodeStep::temp_written, -1, OLD},
        {EncodeStep::temp_synced, -1, OLD},   {EncodeStep::size_checked, -1, OLD},
        {EncodeStep::renamed, -1, NEW},       {EncodeStep::uploaded, -1, NEW},
    };
    for (const Case& c : cases) {
        // Packs both case values into one number: a step of value k torn to 20 bytes shows as k *
        // 1000 + 20, an untorn one as k * 1000 - 1.
        SCOPED_TRACE(static_cast<int>(c.step) * 1000 + c.torn_temp);
        new_launch();
        // Removes what the previous case left, so that each case starts without a temporary file.
        io::delete_file(save_temp_name());
        play_a_while();
        global.SECURE_MONEY = OLD;
        save();
        global.SECURE_MONEY = NEW;
        // Returning true lets the save go on to its next step, false ends it there as a kill
        // would. The lambda holds a reference to this round's c, so the hook has to be cleared
        // before the round ends.
        set_encode_step_hook([&](EncodeStep s) {
            if (s != c.step) return true;
            if (c.torn_temp >= 0) {
                // The tear is made inside the hook, while the save is halted: the complete
                // temporary file is read, cut to the wanted length and written back.
                io::Bytes b = *io::read_file(save_temp_name());
                b.resize(static_cast<size_t>(c.torn_temp));
                io::write_file(save_temp_name(), b);
            }
            return false;
        });
        save();
        set_encode_step_hook(nullptr);

        new_launch();
        // Earlier launches wrote to the same log; deleting it makes the logged() check below speak
        // of this load alone.
        io::delete_file("log.txt");
        EXPECT_EQ(load(0), 1);
        EXPECT_EQ(global.SECURE_MONEY, c.money_after);
        EXPECT_EQ(global.SECURE_LEVEL, 12);
        EXPECT_FALSE(logged("Initial save creation"));
        // The next save goes through whatever the kill left behind.
        global.SECURE_MONEY = 3333;
        save();
        new_launch();
        EXPECT_EQ(load(0), 1);
        EXPECT_EQ(global.SECURE_MONEY, 3333);
    }
}

// The type of the default picks the type that is read: 0.0 asks for a number, "d" for a string. A
// missing key, a wrong type or a bad index gives the default back and logs one line, while a good
// read logs nothing.
TEST_F(SaveTest, TypedReadsLogWhatIsWrong) {
    const Json map = {{"n", 5}, {"s", "five"}, {"l", {1, "x"}}};
    struct Case { Json got, expected; std::string line; };
    // The reads run while this table is being built. Braced initialisers are evaluated from left
    // to right, so the log lines come in the order of the rows.
    const Case cases[] = {
        {read_key(map, "n", 0.0), 5, ""},
        {read_key(map, "s", "d"), "five", ""},
        {read_key(map, "gone", 7.0), 7, "Error reading key [gone]"},
        {read_key(map, "s", 1.0), 1, "Error reading key [s]: Wrong type! It's string [five] but number expected"},
        {read_key(map, "n", "d"), "d", "Error reading key [n]: Wrong type! It's number [5] but string expected"},
        {read_key(Json(3), "n", 2.0), 2, "Error reading key [n]: Map doesn't exists"},
        {read_element(map["l"], 0, 9.0), 1, ""},
        {read_element(map["l"], 2, 9.0), 9, "Error reading element [2]"},
        {read_element(map["l"], -1, 9.0), 9, "Error reading element [-1]"},
        {read_element(map["l"], 1, 9.0), 9, "Error reading element [1]: Wrong type! It's string [x] but number expected"},
        {read_element(map, 0, 9.0), 9, "Error reading element [0]: List doesn't exists"},
    };
    // Each read above logged at most one line, in order.
    std::vector<std::string> expected_log;
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.line;
        if (!c.line.empty()) expected_log.push_back(c.line);
    }
    // Compares the whole log, so an extra line from a good read would fail as well as a missing
    // one.
    EXPECT_EQ(log_lines(), expected_log);
}

// The never_time() marker counts as valid although it stands for no real moment, while NaN and
// values far out of range do not.
TEST_F(SaveTest, DatetimeValidity) {
    const double sentinel = sys::never_time();
    const double noon = sys::date_create_datetime(2024, 2, 29, 12, 0, 0);
    EXPECT_EQ(datetime_valid(sentinel), 1);
    EXPECT_EQ(datetime_valid(noon), 1);
    EXPECT_EQ(datetime_valid(1e9), 0);
    EXPECT_EQ(datetime_valid(std::nan("")), 0);
    EXPECT_EQ(datetime_valid_default(noon, 5), noon);
    EXPECT_EQ(datetime_valid_default(-1e9, 5), 5);
    // Only text that is a number from end to end is accepted: "12abc" fails despite its leading
    // digits, and 45000 fails because it is stored as a JSON number.
    const Json m = {{"ok", datetime_text(noon)}, {"junk", "12abc"}, {"num", 45000}};
    EXPECT_NEAR(datetime_from_key(m, "ok", 5), noon, 1e-9);
    EXPECT_EQ(datetime_from_key(m, "junk", 5), 5);
    EXPECT_EQ(datetime_from_key(m, "num", 5), 5);
    EXPECT_EQ(datetime_from_key(m, "missing", 5), 5);
    EXPECT_TRUE(logged("Invalid datetime! 1000000000.0000000000000000000000000"));
}

}  // namespace
