// The run's first cloud record: which records stage a conflict and with what, the Android
// saved games' key, and when a save may be uploaded.
#include "cloud_fixture.hpp"

#include "platform/kits/analytics.hpp"
#include "platform/runtime/async.hpp"

#include <optional>

namespace {

// Feeds cloud records to the sync and checks what is staged in CLOUD_FILE, what the event object
// holds and what is logged. The record table goes straight into handle_cloudsync, the Android
// tests post records as social events that a frame delivers, and the last test calls save() to see
// when the sync state lets an upload through. The sync state lives on the event object, so the
// table loops rebuild the runtime on each pass; globals such as the log outlive that and are
// cleared by hand.
struct RecordCase {
    const char* name;
    std::string text;
    bool staged;
    const char* line;  // a log line that must be there, or nullptr
};

// The record is taken by value, so the caller's one stays intact for the next row. A null v
// removes the key, which means this helper cannot store a JSON null.
std::string with(nlohmann::json rec, const std::string& key, const nlohmann::json& v) {
    if (v.is_null()) rec.erase(key);
    else rec[key] = v;
    return io::json_encode(rec);
}

// The rows start from valid data and change one thing each, so a refusal points at a single rule.
// To keep that, derive a new row from rec, file or copy_object().
std::vector<RecordCase> record_cases() {
    const io::Bytes file = copy_bytes(copy_object());
    const nlohmann::json rec = record_of(file);
    io::Bytes damaged = file;
    // record_of computes the size and base64 from these altered bytes, so both agree with the data
    // and only the container's own check can refuse the record.
    damaged[25] ^= 1;
    // The unpadded row relies on this text ending in '='. If the file's length were a multiple of
    // 3, find would return npos, substr would keep the whole text and the row would hold a valid
    // record.
    const std::string b64 = io::base64_encode(file);
    // The time rows work from the local 46000.5, which is noon. A record 0.4 s later does not
    // count as newer. One that is 2 s later is still refused when the copy inside carries exactly
    // the local save's time, since that marks this device's own upload. The size must be a number
    // equal to the decoded length: one off, a fraction or the same digits as text are all refused.
    return {
        {"newer", record_text(), true, "Cloud: 10.12.2025 12:00:00    Local: 09.12.2025 12:00:00"},
        {"equal time", record_text(copy_object(), LOCAL_TIME), false, nullptr},
        {"older", record_text(copy_object(), LOCAL_TIME - 1), false, nullptr},
        {"less than a second later", record_text(copy_object(), LOCAL_TIME + 0.4 * SECOND), false, nullptr},
        {"this device's own upload", record_text(copy_object(25, LOCAL_TIME), LOCAL_TIME + 2 * SECOND), false, nullptr},
        {"no valid time", with(rec, "time", "soon"), false, nullptr},
        {"not JSON", "{nope", false, "Bad cloud data: {nope"},
        {"a list", "[1]", false, "Bad cloud data: [1]"},
        {"no data", with(rec, "data", nullptr), false, "Bad cloud data: {"},
        {"empty data", with(rec, "data", ""), false, "Bad cloud data key "},
        {"data not a text", with(rec, "data", 5), false, "Bad cloud data: {"},
        {"size one more", with(rec, "size", file.size() + 1.0), false, "Bad cloud data: {"},
        {"size one less", with(rec, "size", file.size() - 1.0), false, "Bad cloud data: {"},
        {"size huge", with(rec, "size", 1e18), false, "Bad cloud data: {"},
        {"size a fraction", with(rec, "size", file.size() + 0.5), false, "Bad cloud data: {"},
        {"size missing", with(rec, "size", nullptr), false, "Bad cloud data: {"},
        {"size a text", with(rec, "size", std::to_string(file.size())), false, "Bad cloud data: {"},
        {"base64 with a line break", with(rec, "data", b64.substr(0, 8) + "\n" + b64.substr(8)), false, "Bad cloud data: {"},
        {"base64 unpadded", with(rec, "data", b64.substr(0, b64.find('='))), false, "Bad cloud data: {"},
        {"digest broken", io::json_encode(record_of(damaged)), false, "Bad cloud data: {"},
        {"copy not JSON", io::json_encode(record_of(container_pack("{money"))), false, "Bad cloud data: {"},
        {"copy empty object", io::json_encode(record_of(container_pack("{}"))), false, "Bad cloud data: {"},
        {"copy money a text", [] { auto c = copy_object(); c["money"] = "4321"; return record_text(c); }(), false, "Bad cloud data: {"},
        {"copy without level", [] { auto c = copy_object(); c.erase("level"); return record_text(c); }(), false, "Bad cloud data: {"},
        {"record over 1 MiB", with(rec, "pad", std::string(1024 * 1024, 'x')), false, "Bad cloud data: {"},
    };
}

TEST_F(CloudTest, RecordsStageACheckedNewerCopyAndEveryRecordSynchronises) {
    for (const RecordCase& k : record_cases()) {
        SCOPED_TRACE(k.name);
        // A reset runtime needs its kinds and services registered again before persistent() can
        // create the event object.
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        register_services(rt::runtime(), rt::registry());
        global.devLogList.clear();
        // A known earlier content shows that a refused record leaves the file untouched, rather
        // than emptied or deleted.
        io::write_text(CLOUD_FILE, "old");
        oPersistent& p = persistent(sys::OsType::ios);
        handle_cloudsync(p, k.text);
        // Holds for refused records too: the first record settles the sync whatever its quality,
        // and with that later saves may upload.
        EXPECT_EQ(p.cloudSynchronized, 1);
        EXPECT_EQ(p.cloudTimer, 1);
        EXPECT_EQ(p.cloudConflict, k.staged ? 1 : 0);
        EXPECT_EQ(p.waitController, k.staged ? 1 : 0);
        if (k.line) EXPECT_EQ(log_lines_with(k.line), 1);
        if (!k.staged) {
            EXPECT_EQ(staged(), "old");
            // -1 is the level's value while no copy is staged.
            EXPECT_EQ(p.cloudConflictLevel, -1);
            continue;
        }
        const io::Bytes file = copy_bytes(copy_object());
        EXPECT_EQ(staged(), std::string(file.begin(), file.end()));
        // The card shows what adopting the copy loads, not the record's siblings.
        EXPECT_EQ(p.cloudConflictLevel, 25);
        EXPECT_EQ(p.cloudConflictSoft, 4321);
        EXPECT_EQ(p.cloudConflictHard, 77);
        EXPECT_EQ(p.cloudConflictPlayed, 7265.7);
        EXPECT_EQ(p.cloudConflictDevice, "Pixel Seven");
        // The time has passed through its text form and back, so it is compared within 1e-9 of a
        // day, about 0.09 ms.
        EXPECT_NEAR(p.cloudConflictTime, NEWER_TIME, 1e-9);
        EXPECT_EQ(log_lines_with("Bad cloud data"), 0);
    }
}

// Odd values are corrected, not refused: the level is rounded (7.6 gives 8) and held to 1 to 40
// (55 gives 40, 0 gives 1). A device name that is not a text becomes "Unknown", and one of 100
// characters is cut to 64.
TEST_F(CloudTest, TheCardValuesAreMadeSafeAsTheLoadMakesThem) {
    struct Case {
        nlohmann::json changes;
        double level;
        std::string device;
    } cases[] = {
        {{{"level", 55}}, 40, "Pixel Seven"},
        {{{"level", 0}}, 1, "Pixel Seven"},
        {{{"level", 7.6}}, 8, "Pixel Seven"},
        {{{"deviceName", 5}}, 25, "Unknown"},
        {{{"deviceName", std::string(100, 'w')}}, 25, std::string(64, 'w')},
    };
    for (const Case& k : cases) {
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        register_services(rt::runtime(), rt::registry());
        oPersistent& p = persistent(sys::OsType::ios);
        nlohmann::json copy = copy_object();
        // update replaces only the keys named in the row; the rest of the copy stays valid.
        copy.update(k.changes);
        handle_cloudsync(p, record_text(copy));
        ASSERT_EQ(p.cloudConflict, 1) << k.changes;
        EXPECT_EQ(p.cloudConflictLevel, k.level);
        EXPECT_EQ(p.cloudConflictDevice, k.device);
    }
}

TEST_F(CloudTest, AFreshInstallTakesAnyValidRecordAsNewer) {
    // The services fixture sets myBirthTime to the never time; a last save equal to it stands for
    // an install that has not saved yet.
    global.lastSaveTime = global.myBirthTime;
    nlohmann::json copy = copy_object();
    // Only the copy inside loses its time; the record around it keeps its own.
    copy.erase("time");  // not this device's own upload either
    oPersistent& p = persistent(sys::OsType::ios);
    handle_cloudsync(p, record_text(copy));
    EXPECT_EQ(p.cloudConflict, 1);
}

class AndroidKeys : public CloudTest {
protected:
    // Posting only queues the event. The frame delivers it, so the fields can be checked as soon
    // as this returns.
    void sync(const std::string& key, const std::string& data) {
        rt::AsyncEvent ev;
        ev.type = rt::AsyncType::social;
        ev.data = {{"type", "sync"}, {"key", key}, {"data", data}};
        rt::post_async(ev);
        frame();
    }
};

// The wrong keys have something added after, before or twice in front, lack the prefix or are
// empty, so neither a prefix test nor a substring test would pass.
TEST_F(AndroidKeys, OnlyTheExactKeyIsAcceptedAndALaterRecordIsIgnored) {
    struct Case {
        std::string key;
        bool accepted;
    } cases[] = {{"csfile_WAKEUP", true},  {"csfile_WAKEUPX", false}, {"xcsfile_WAKEUP", false},
                 {"csfile_csfile_WAKEUP", false}, {"", false}, {"WAKEUP", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.key);
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        register_services(rt::runtime(), rt::registry());
        // Drops the reports of earlier rows, so that the search below sees only this pass.
        kits::clear_events();
        global.devLogList.clear();
        oPersistent& p = persistent(sys::OsType::android);
        sync(k.key, record_text());
        EXPECT_EQ(p.cloudSynchronized, k.accepted ? 1 : 0);
        EXPECT_EQ(p.cloudConflict, k.accepted ? 1 : 0);
        EXPECT_EQ(log_lines_with("Unknown cloud key: " + k.key), k.accepted ? 0 : 1);
        bool reported = false;
        for (const auto& e : kits::events_of(kits::Kit::web_tracker))
            reported |= e.args.size() > 2 && e.args[0] == "ERROR" && e.args[1] == "Unknown cloud key" && e.args[2] == k.key;
        EXPECT_EQ(reported, !k.accepted);
        if (k.accepted) continue;
        // A refused key must not use up the run's one sync: the proper key, arriving later, is
        // still read.
        sync("csfile_WAKEUP", record_text());  // still unsynchronised: a good key is handled
        EXPECT_EQ(p.cloudSynchronized, 1);
    }
    // Once synchronised, a second record is not read.
    global.devLogList.clear();
    // This is the event object of the loop's last pass, already synchronised by the good record
    // sent there.
    oPersistent& p = *rt::first<oPersistent>();
    // Lowered so that a conflict opened by the next record would show. That record is two days
    // newer than the local save and would be staged if it were read.
    p.cloudConflict = 0;
    sync("csfile_WAKEUP", record_text(copy_object(30), NEWER_TIME + 1));
    EXPECT_EQ(p.cloudConflict, 0);
    EXPECT_EQ(log_lines_with("Cloud: "), 0);
}

class Uploads : public CloudTest {
protected:
    std::optional<std::string> uploaded() { return kits::cloud::get("csfile_WAKEUP"); }
};

// An upload needs the sync to be done or its wait to be below 0. An open choice, a failed adoption
// or the intro level each blocks it even then.
TEST_F(Uploads, ASaveUploadsOnlyWhenSyncAllowsAndNoChoiceIsOpen) {
    struct Case {
        const char* name;
        // A plain function pointer, so the rows' lambdas may not capture; the intro row can still
        // set global because that needs no capture.
        void (*set)(oPersistent&);
        bool uploads;
    } cases[] = {
        {"not synchronised", [](oPersistent&) {}, false},
        {"synchronised", [](oPersistent& p) { p.cloudSynchronized = 1; }, true},
        {"wait ran out", [](oPersistent& p) { p.cloudWaitforSync = -0.1; }, true},
        {"choice pending", [](oPersistent& p) { p.cloudSynchronized = 1; p.cloudConflict = 1; }, false},
        {"wait ran out, choice pending", [](oPersistent& p) { p.cloudWaitforSync = -1; p.cloudConflict = 1; }, false},
        {"after a failed adoption", [](oPersistent& p) { p.cloudSynchronized = 1; p.cloudAdoptFailed = 1; }, false},
        {"intro level", [](oPersistent& p) { p.cloudSynchronized = 1; global.introLevel = 1; }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        register_services(rt::runtime(), rt::registry());
        // The global outlives the runtime reset, so a row that sets it would otherwise block the
        // uploads of rows after it.
        global.introLevel = 0;
        oPersistent& p = persistent(sys::OsType::ios);
        // Applied after creation, so the row's values replace those the event object starts with.
        k.set(p);
        save();
        // No frame runs between the save and this check, so the upload has to happen within save()
        // itself.
        ASSERT_EQ(uploaded().has_value(), k.uploads);
        if (!k.uploads) continue;
        auto rec = io::json_parse(*uploaded());
        ASSERT_TRUE(rec);
        auto copy = read_cloud_copy(*rec);
        ASSERT_TRUE(copy);  // what this game uploads, it reads back
        EXPECT_EQ(copy->level, 14);
        EXPECT_EQ((*rec)["level"], 14);
    }
}

}  // namespace
