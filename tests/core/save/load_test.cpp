/*
 * Checks how load() turns a save's JSON into the values in `global`. Each test builds a Json
 * object, mostly full_save() with a few keys changed, writes it with write_save() and loads it:
 * load(0) reads the device's own "WAKEUP", load(1) the cloud copy "CLOUDRAP". A result of 1 means
 * the file was taken, 0 that it was not; the device's save then gives way to a fresh start, while
 * a failed cloud copy leaves the progress as it was. Tests that loop over cases call new_launch()
 * first, since `global` and the log are shared between loads.
 */
#include "save_fixture.hpp"

#include "platform/io/codec.hpp"

#include <cmath>

namespace {

// The full save stores language 4, so a loaded 2 shows that the stored choice was dropped for the
// guess.
constexpr double GERMAN = 2;  // what the fixture's locale guesses

// A save as a later build writes it, every key present; cases change one key at a time.
Json full_save() {
    // The values stand apart from a fresh start, such as money 1234 against 600 and level 17
    // against 1, so a default cannot pass for a loaded value. The keys also have to agree with
    // each other: skinSelected 7 survives a load because ownpots[7] is 1. The time is stored as a
    // text and the player name as base64.
    Json o = {{"money", 1234}, {"donat", 56}, {"level", 17}, {"lastTimeWorlds", {45000, 0, 0, 0, 0, 0}},
              {"upgrades", {5, 2, 3, 4, 6, 7, 1}}, {"mates", {3, 4}},
              {"ownpots", {1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}}, {"flames", {1, 1, 0, 0, 0}},
              {"lastTimeShared", 45001}, {"sharedToday", 2}, {"maxScores", 999}, {"skinSelected", 7},
              {"flameSelected", 1}, {"introLevel", 0}, {"soundsGain", 0.5}, {"musicGain", 0.25},
              {"quality", 0}, {"vhs", 1}, {"autoQuality", 0}, {"lang", 4}, {"languages", 7},
              {"totalTime", 3600}, {"attemptsWas", 12}, {"betaSaveVersion", 2}, {"time", "45002.5"},
              {"udid", "u1"}, {"playerId", "g42"}, {"playerName", io::base64_encode(std::string("Zo\u00eb"))},
              {"deviceName", "PC"}, {"analized", {{"3", 5}}}, {"betatester", 0}};
    // Odd hints are seen and even ones are not, so a flag read from a neighbouring key would show.
    for (int i = 0; i < 11; ++i) o["tutorialViewed" + std::to_string(i)] = i % 2;
    return o;
}

TEST_F(SaveTest, FullSaveLoadsEveryValue) {
    write_save("WAKEUP", io::json_encode(full_save()));
    // The save has no key for this score; the load itself must set it back to 0.
    global.SECURE_SCORES = 77;
    EXPECT_EQ(load(0), 1);
    EXPECT_EQ(global.SECURE_MONEY, 1234);
    EXPECT_EQ(global.SECURE_DONAT, 56);
    EXPECT_EQ(global.SECURE_LEVEL, 17);
    EXPECT_EQ(global.SECURE_SCORES, 0);
    // A stored 0 stands for no time at all and loads as never_time(), while the real time 45000 is
    // kept.
    EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS, (std::vector<double>{45000, sys::never_time(), sys::never_time(),
                                                                    sys::never_time(), sys::never_time(), sys::never_time()}));
    EXPECT_EQ(global.SECURE_UPGRADES, (std::vector<double>{5, 2, 3, 4, 6, 7, 1}));
    EXPECT_EQ(global.SECURE_MATES, (std::vector<double>{3, 4}));
    EXPECT_EQ(global.SECURE_OWNPOT[7], 1);
    EXPECT_EQ(global.SECURE_FLAMES, (std::vector<double>{1, 1, 0, 0, 0}));
    EXPECT_EQ(global.SECURE_LAST_TIME_SHARED, 45001);
    EXPECT_EQ(global.SECURE_SHARED_TODAY, 2);
    EXPECT_EQ(global.maxScores, 999);
    EXPECT_EQ(global.skinSelected, 7);
    EXPECT_EQ(global.flameSelected, 1);
    EXPECT_EQ(global.introLevel, 0);
    EXPECT_EQ(global.soundsGain, 0.5);
    EXPECT_EQ(global.musicGain, 0.25);
    EXPECT_EQ(global.QUALITY, 0);
    EXPECT_EQ(global.vhs, 1);
    EXPECT_EQ(global.autoQuality, 0);
    EXPECT_EQ(global.LANGUAGE, 4);
    EXPECT_EQ(global.totalTime, 3600);
    EXPECT_EQ(global.attemptsWas, 12);
    EXPECT_EQ(global.lastSaveTime, 45002.5);
    EXPECT_EQ(global.playerId, "g42");
    EXPECT_EQ(global.playerName, "Zo\u00eb");
    EXPECT_EQ(global.tutorialViewed[3], 1);
    EXPECT_EQ(global.tutorialViewed[4], 0);
    EXPECT_EQ(global.ANALIZED, (std::map<std::string, double>{{"3", 5}}));
    // With every key present and in range there is nothing to report, so even one line here means
    // that a key was not read as written.
    EXPECT_TRUE(log_lines().empty());
    EXPECT_TRUE(messages().empty());
}

// One key changed from the full save: what it loads as, and the log lines it gives.
TEST_F(SaveTest, KeysLoadWithTheirDefaultsAndClamps) {
    struct Case {
        const char* name;
        // Plain function pointers are enough because the lambdas below capture nothing: they work
        // on the Json passed in and on `global`.
        void (*edit)(Json&);
        bool (*check)();
        // The complete log of the load, in order; an empty list demands silence.
        std::vector<std::string> log;
    };
    // Values out of range are pulled in without a log line, while missing or mistyped ones are
    // logged and take a default. Upgrades have bounds by position: {99, -3, 2.6, 0, 25, 21, 31}
    // becomes {30, 0, 3, 1, 20, 20, 30}, with 2.6 rounded. The worn pot is rounded before its
    // ownership is checked: 1.6 becomes pot 2, which is owned, where cutting it to 1 would have
    // ended at pot 0. Seven languages give indices 0 to 6, so 9 loads as 6.
    const Case cases[] = {
        {"level above 40", [](Json& o) { o["level"] = 55; }, [] { return global.SECURE_LEVEL == 40; }, {}},
        {"level 0", [](Json& o) { o["level"] = 0; }, [] { return global.SECURE_LEVEL == 1; }, {}},
        {"level missing", [](Json& o) { o.erase("level"); }, [] { return global.SECURE_LEVEL == 1; },
         {"Error reading key [level]"}},
        {"money as a text", [](Json& o) { o["money"] = "600"; }, [] { return global.SECURE_MONEY == 0; },
         {"Error reading key [money]: Wrong type! It's string [600] but number expected"}},
        {"five upgrades", [](Json& o) { o["upgrades"] = {5, 2, 3, 4, 6}; },
         [] { return global.SECURE_UPGRADES == std::vector<double>{5, 2, 3, 4, 6, 1, 0}; },
         {"Error reading element [5]", "Error reading element [6]"}},
        {"upgrades out of range", [](Json& o) { o["upgrades"] = {99, -3, 2.6, 0, 25, 21, 31}; },
         [] { return global.SECURE_UPGRADES == std::vector<double>{30, 0, 3, 1, 20, 20, 30}; }, {}},
        {"mates out of range", [](Json& o) { o["mates"] = {25, 0}; },
         [] { return global.SECURE_MATES == std::vector<double>{20, 1}; }, {}},
        {"no mates list", [](Json& o) { o["mates"] = 3; },
         [] { return global.SECURE_MATES == std::vector<double>{1, 1}; },
         {"Error reading key [mates]: Wrong type! It's number [3] but list expected",
          "Error reading element [0]: List doesn't exists", "Error reading element [1]: List doesn't exists"}},
        {"challenge time before the sentinel", [](Json& o) { o["lastTimeWorlds"][1] = "x"; },
         [] { return global.SECURE_LAST_TIME_WORLDS[1] == sys::never_time(); },
         {"Error reading element [1]: Wrong type! It's string [x] but number expected"}},
        {"worn pot not owned", [](Json& o) { o["skinSelected"] = 3; }, [] { return global.skinSelected == 0; }, {}},
        {"worn pot outside the table", [](Json& o) { o["skinSelected"] = 99; }, [] { return global.skinSelected == 0; }, {}},
        {"worn pot rounded to an owned one", [](Json& o) { o["skinSelected"] = 1.6; },
         [] { return global.skinSelected == 2; }, {}},
        {"language beyond the table", [](Json& o) { o["lang"] = 9; }, [] { return global.LANGUAGE == 6; }, {}},
        {"negative language", [](Json& o) { o["lang"] = -2; }, [] { return global.LANGUAGE == 0; }, {}},
        {"fewer languages than this build", [](Json& o) { o["languages"] = 6; },
         [] { return global.LANGUAGE == GERMAN; }, {}},
        {"no language count", [](Json& o) { o.erase("languages"); }, [] { return global.LANGUAGE == GERMAN; },
         {"Error reading key [languages]"}},
        {"quality 2", [](Json& o) { o["quality"] = 2; }, [] { return global.QUALITY == 3; }, {}},
        {"quality 1", [](Json& o) { o["quality"] = 1; }, [] { return global.QUALITY == 0; }, {}},
        {"gains outside 0..1", [](Json& o) { o["soundsGain"] = 5; o["musicGain"] = -1; },
         [] { return global.soundsGain == 1 && global.musicGain == 0; }, {}},
        {"player id -1", [](Json& o) { o["playerId"] = "-1"; },
         [] { return global.playerId == "-1" && global.playerName == "---"; }, {}},
        {"player name not given", [](Json& o) { o["playerName"] = "----"; },
         [] { return global.playerId == "g42" && global.playerName == "---"; }, {}},
        // Real progress never replays the intro level (its end would reset the progress).
        {"intro level flag over real progress", [](Json& o) { o["introLevel"] = 1; },
         [] { return global.introLevel == 0; }, {}},
        {"time not a number", [](Json& o) { o["time"] = "soon"; },
         [] { return global.lastSaveTime == sys::never_time(); }, {}},
        {"time no valid date", [](Json& o) { o["time"] = "1e9"; },
         [] { return global.lastSaveTime == sys::never_time(); },
         {"Invalid datetime! 1000000000.0000000000000000000000000"}},
        {"time as a number", [](Json& o) { o["time"] = 45000; },
         [] { return global.lastSaveTime == sys::never_time(); },
         {"Error reading key [time]: Wrong type! It's number [45000] but string expected"}},
        {"counter that is no number", [](Json& o) { o["analized"] = {{"3", 5}, {"4", "x"}}; },
         [] { return global.ANALIZED == std::map<std::string, double>{{"3", 5}}; },
         {"Error reading key [4]: Wrong type! It's string [x] but number expected"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_launch();
        // The log is compared as a whole below, so lines of the case before must not remain.
        io::delete_file("log.txt");
        Json o = full_save();
        c.edit(o);
        write_save("WAKEUP", io::json_encode(o));
        // One bad key never costs the player the save: the load still counts as good.
        EXPECT_EQ(load(0), 1);
        EXPECT_TRUE(c.check());
        EXPECT_EQ(log_lines(), c.log);
    }
}

TEST_F(SaveTest, BetaTesterSaveIsMigrated) {
    Json o = full_save();
    // This flag is the one difference from the full save, so every value below that departs from
    // it is the work of the migration.
    o["betatester"] = 1;
    write_save("WAKEUP", io::json_encode(o));
    EXPECT_EQ(load(0), 1);
    // 310 is the 10 of a fresh start plus the 300 promised in the message; the saved 56 is not
    // carried over.
    EXPECT_EQ(global.SECURE_DONAT, 310);
    EXPECT_EQ(global.SECURE_LEVEL, 1);
    EXPECT_EQ(global.SECURE_MONEY, 600);
    for (size_t p = 0; p < global.SECURE_OWNPOT.size(); ++p)
        EXPECT_EQ(global.SECURE_OWNPOT[p], p == 0 || p == 13 ? 1 : 0) << "pot " << p;
    EXPECT_EQ(global.SECURE_FLAMES, (std::vector<double>{1, 0, 0, 0, 0}));
    EXPECT_EQ(global.maxScores, 0);
    // Pot 7 was worn in the save but is no longer owned, so the hero is back in pot 0.
    EXPECT_EQ(global.skinSelected, 0);
    EXPECT_EQ(global.totalTime, 0);
    EXPECT_EQ(messages(), std::vector<std::string>{"TAKE UR BETA POT AND 300 GOLDEN CORN THX 4 TESTING"});
}

// The state of a player who has never played. The checks do not stop the test, so a failing case
// reports every value that is off, under the caller's trace.
void expect_fresh_start() {
    EXPECT_EQ(global.SECURE_MONEY, 600);
    EXPECT_EQ(global.SECURE_DONAT, 10);
    EXPECT_EQ(global.SECURE_LEVEL, 1);
    EXPECT_EQ(global.SECURE_UPGRADES, (std::vector<double>{1, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(global.SECURE_MATES, (std::vector<double>{1, 1}));
    EXPECT_EQ(global.SECURE_OWNPOT, (std::vector<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(global.SECURE_FLAMES, (std::vector<double>{1, 0, 0, 0, 0}));
    EXPECT_EQ(global.SECURE_LAST_TIME_WORLDS, std::vector<double>(6, sys::never_time()));
    EXPECT_EQ(global.SECURE_LAST_TIME_SHARED, sys::never_time());
    EXPECT_EQ(global.introLevel, 1);
    EXPECT_EQ(global.soundsGain, 1);
    EXPECT_EQ(global.QUALITY, 3);
    EXPECT_EQ(global.LANGUAGE, GERMAN);
    EXPECT_EQ(global.playerId, "-1");
    EXPECT_EQ(global.playerName, "---");
    EXPECT_EQ(global.lastSaveTime, sys::never_time());
    EXPECT_TRUE(global.ANALIZED.empty());
    // This looks through the log for the line, so the caller must delete the log before each case
    // or an earlier fresh start would satisfy it.
    EXPECT_TRUE(SaveTest::logged("Initial save creation"));
}

TEST_F(SaveTest, UnusableSaveStartsFreshAndIsKept) {
    struct Case {
        const char* name;
        // It has the same type as the result of read_file(), so one comparison covers both a file
        // with these exact bytes and no file at all.
        std::optional<io::Bytes> file;  // none: no save at all
        std::vector<std::string> messages;
    };
    io::Bytes damaged = container_pack(io::json_encode(full_save()));
    // Index 25 is behind the 20-byte digest, so the text changes and the stored digest no longer
    // fits it.
    damaged[25] ^= 0x40;
    // The first damaged files fail in the container and the player is told. The last three have a
    // right digest and fail as JSON, which starts afresh without a message.
    const Case cases[] = {
        {"no save", std::nullopt, {}},
        {"too short", io::Bytes(5, 1), {"ERROR: Save size is -15 [0]", "Error: save data empty"}},
        {"digest mismatch", damaged, {"Error: save corrupted (HM)", "Error: save data empty"}},
        {"no JSON object", container_pack("[1,2,3]"), {}},
        {"no JSON at all", container_pack("money=600"), {}},
        // The parser would stop at the NUL and see a valid object.
        {"object, NUL, junk", container_pack(io::json_encode(full_save()) + std::string(1, '\0') + "junk"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        new_launch();
        sys::clear_dialogs();
        io::delete_file("log.txt");
        io::delete_file("WAKEUP");
        // A copy kept from the case before would otherwise stand in for the one this case should
        // make, or appear where there was no save.
        io::delete_file("WAKEUP.bad");
        if (c.file) io::write_file("WAKEUP", *c.file);
        global.SECURE_SCORES = 5;
        EXPECT_EQ(load(0), 0);
        expect_fresh_start();
        EXPECT_EQ(global.SECURE_SCORES, 0);
        EXPECT_EQ(messages(), c.messages);
        // The fresh start writes nothing: the intro level runs first.
        EXPECT_EQ(io::read_file("WAKEUP"), c.file);
        // The refused bytes are kept unchanged under a second name, and with no save there is no
        // such copy either.
        EXPECT_EQ(io::read_file("WAKEUP.bad"), c.file);
        // The fresh start left introLevel at 1, and while it is due save() must not replace what
        // is on the disk.
        save();
        EXPECT_EQ(io::read_file("WAKEUP"), c.file);
    }
}

// Pot 0 is the body every player starts with: a save that lists no owned pot (or is cut
// short of it) still leaves it owned, so the hero never has the hit points of no pot.
TEST_F(SaveTest, PotZeroIsAlwaysOwnedAfterALoad) {
    for (const char* file : {"WAKEUP", "CLOUDRAP"}) {
        SCOPED_TRACE(file);
        new_launch();
        Json o = full_save();
        // -1 in every place is the worst list a save can hold; pot 3 is then set to show that
        // owned pots are still read from it.
        o["ownpots"] = std::vector<double>(16, -1.0);
        o["ownpots"][3] = 1.0;
        write_save(file, io::json_encode(o));
        EXPECT_EQ(load(std::string(file) == "CLOUDRAP" ? 1 : 0), 1);
        EXPECT_EQ(global.SECURE_OWNPOT[0], 1);
        EXPECT_EQ(global.SECURE_OWNPOT[3], 1);
        // Only pot 0 is forced. Other entries stay as stored, even a -1.
        EXPECT_EQ(global.SECURE_OWNPOT[1], -1);
    }
}

TEST_F(SaveTest, CloudCopyKeepsTheDeviceSettings) {
    write_save("WAKEUP", io::json_encode(full_save()));
    // The device's own save has to be loaded first, as its settings are what the cloud copy must
    // leave alone.
    ASSERT_EQ(load(0), 1);
    global.ANALIZED = {{"1", 9}};
    Json cloud = full_save();
    cloud["money"] = 50;
    cloud["level"] = 30;
    // These settings differ from the device's 0.5, 0 and 1, so taking any of them from the copy
    // would show below.
    cloud["soundsGain"] = 0.1;
    cloud["quality"] = 3;
    cloud["vhs"] = 0;
    cloud["analized"] = {{"2", 4}};
    write_save("CLOUDRAP", io::json_encode(cloud));
    EXPECT_EQ(load(1), 1);
    EXPECT_EQ(global.SECURE_MONEY, 50);
    EXPECT_EQ(global.SECURE_LEVEL, 30);
    EXPECT_EQ(global.soundsGain, 0.5);
    EXPECT_EQ(global.QUALITY, 0);
    EXPECT_EQ(global.vhs, 1);
    // The counters are replaced, not merged: the device's {"1", 9} is gone.
    EXPECT_EQ(global.ANALIZED, (std::map<std::string, double>{{"2", 4}}));
}

TEST_F(SaveTest, CloudCopyThatFailsChangesNothing) {
    write_save("WAKEUP", io::json_encode(full_save()));
    ASSERT_EQ(load(0), 1);
    global.ANALIZED = {{"1", 9}};
    global.SECURE_SCORES = 40;
    io::Bytes bad = container_pack(io::json_encode(full_save()));
    // One flipped bit behind the digest makes the copy fail its check.
    bad[30] ^= 1;
    // A copy without its progress in numbers is no copy: "{}" would read as nothing earned.
    Json no_donat = full_save();
    no_donat.erase("donat");
    Json money_text = full_save();
    money_text["money"] = "1234";
    // In order: no file, a wrong digest, an empty object, "donat" missing, and "money" as a text.
    // The device's own save tolerates the last two kinds of fault, but a cloud copy must have its
    // progress in numbers before anything is taken from it.
    for (const std::optional<io::Bytes>& file :
         {std::optional<io::Bytes>(), std::optional<io::Bytes>(bad), std::optional<io::Bytes>(container_pack("{}")),
          std::optional<io::Bytes>(container_pack(io::json_encode(no_donat))),
          std::optional<io::Bytes>(container_pack(io::json_encode(money_text)))}) {
        // Deleting first makes the case without a file a real one and not a second try at the
        // previous copy.
        io::delete_file("CLOUDRAP");
        if (file) io::write_file("CLOUDRAP", *file);
        EXPECT_EQ(load(1), 0);
        EXPECT_EQ(global.SECURE_MONEY, 1234);
        EXPECT_EQ(global.introLevel, 0);
        // The money alone would prove little, since the copy without "donat" holds 1234 too. Its
        // counters are {"3", 5}, so {"1", 9} shows that nothing was read into `global`.
        EXPECT_EQ(global.ANALIZED, (std::map<std::string, double>{{"1", 9}}));
        // The score is the exception: a failed load clears it as well, from 40 to 0 in the first
        // round.
        EXPECT_EQ(global.SECURE_SCORES, 0);
        EXPECT_FALSE(io::file_exists("WAKEUP.bad"));
        // There is still a good game in memory, so a failed copy must not set off a fresh start.
        EXPECT_FALSE(logged("Initial save creation"));
    }
}

}  // namespace

// Only a save that holds nothing beyond the fresh start may leave the intro level due; a
// lost or mistyped flag over real progress loads as 0, with the hints as saved.
TEST_F(SaveTest, OnlyAFreshSaveLoadsWithTheIntroLevelDue) {
    struct Case {
        const char* name;
        // Keys laid over a nearly empty save; whatever they leave out loads with its fresh
        // default.
        Json edit;
        // The introLevel expected after the load. Each row with 0 goes just past the fresh start
        // in one value, such as money 601 against 600, so every condition is tested alone.
        double flag;
    } cases[] = {
        {"the flag alone", Json::object(), 1},
        {"fresh values written out", {{"money", 600}, {"donat", 10}, {"level", 1}, {"mates", {1, 1}}}, 1},
        {"level 2", {{"level", 2}}, 0},
        {"popcorn above 600", {{"money", 601}}, 0},
        {"golden corn above 10", {{"donat", 11}}, 0},
        {"an upgrade bought", {{"upgrades", {2, 0, 0, 1, 1, 1, 0}}}, 0},
        {"a mate raised", {{"mates", {1, 2}}}, 0},
        {"a second pot", {{"ownpots", {1, 1}}}, 0},
        {"a second flame", {{"flames", {1, 1}}}, 0},
        {"a best score", {{"maxScores", 5}}, 0},
        {"a run started", {{"attemptsWas", 1}}, 0},
    };
    for (const Case& c : cases) {
        // The three forms must load alike. The progress decides, so a missing flag or the text "1"
        // gives 1 on a fresh save and 0 on any other.
        for (const char* flag : {"number", "missing", "text"}) {
            SCOPED_TRACE(std::string(c.name) + ", flag " + flag);
            new_launch();
            Json o = {{"tutorialViewed3", 1}};
            if (std::string(flag) == "number") o["introLevel"] = 1;
            if (std::string(flag) == "text") o["introLevel"] = "1";
            for (auto it = c.edit.begin(); it != c.edit.end(); ++it) o[it.key()] = it.value();
            write_save("WAKEUP", io::json_encode(o));
            // Nearly all keys are absent and the load still succeeds, because the device's own
            // save may lack any of them.
            ASSERT_EQ(load(0), 1);
            EXPECT_EQ(global.introLevel, c.flag);
            // When the intro level is due its hints are due again, so the saved 1 is dropped; over
            // real progress it is kept.
            EXPECT_EQ(global.tutorialViewed[3], c.flag == 1 ? 0 : 1);
        }
    }
}

// A cloud copy keeps the device's own flag either way.
TEST_F(SaveTest, CloudCopyKeepsTheDevicesIntroFlag) {
    for (double device : {0.0, 1.0}) {
        SCOPED_TRACE(device);
        new_launch();
        global.introLevel = device;
        // The copy's flag is the opposite of the device's in both rounds. Level, money and donat
        // are there because a copy without them would be refused. With the device at 1 the copy
        // also brings level 12, and the flag still stays 1: the rule that progress clears it is
        // not applied to a cloud copy.
        write_save("CLOUDRAP", io::json_encode(Json{{"introLevel", 1 - device}, {"level", 12}, {"money", 5}, {"donat", 1}}));
        ASSERT_EQ(load(1), 1);
        EXPECT_EQ(global.introLevel, device);
        // The new level proves that the copy was really taken, so the flag did not stay merely
        // because nothing was loaded.
        EXPECT_EQ(global.SECURE_LEVEL, 12);
    }
}
