#include "core/globals.hpp"
#include "core/kinds.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/files.hpp"
#include "platform/io/json.hpp"
#include "platform/kits/analytics.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "services/cloud.hpp"
#include "services/oPersistent.hpp"
#include "services/trusted_time.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests running at the same time do not share
        // a directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("brv_services_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        io::set_data_dir(dir_.string());
        reset_globals();
        global.myBirthTime = sys::never_time();
        kits::reset();
        kits::cloud::clear();
        sys::set_os_type(sys::OsType::desktop);
        // The reset empties the runtime, so the kinds have to be defined and oPersistent
        // registered after it.
        rt::runtime().reset();
        define_game_kinds(rt::runtime());
        rt::runtime().register_class<oPersistent>();
    }
    void TearDown() override {
        rt::runtime().reset();
        sys::set_os_type(sys::OsType::desktop);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(Services, SecureTimeIsTheTrustedTimeOnlyWhenItFormsADate) {
    struct {
        const char* name;
        // Year, month, day, hour, minute, second. A list shorter than six, or one that names no
        // real day such as 29 February 2023, gives the never time.
        std::vector<double> fields;
        double expected;
    } cases[] = {
        {"valid", {2024, 2, 29, 13, 4, 5}, sys::date_create_datetime(2024, 2, 29, 13, 4, 5)},
        {"not a leap year", {2023, 2, 29, 13, 4, 5}, sys::never_time()},
        {"month 13", {2024, 13, 1, 0, 0, 0}, sys::never_time()},
        {"fields missing", {2024, 1}, sys::never_time()},
    };
    for (const auto& c : cases) {
        global.SECURE_TIME = c.fields;
        EXPECT_EQ(get_secure_time(), c.expected) << c.name;
    }
}

TEST_F(Services, FileInBase64AndTheMissingFile) {
    io::write_file("WAKEUP", {0, 1, 2, 250});
    EXPECT_EQ(file_bin_return_string("WAKEUP"), io::base64_encode(io::Bytes{0, 1, 2, 250}));
    EXPECT_EQ(file_bin_return_string("NOPE"), "");
    // One line in all: the missing file is logged and the successful read before it is not.
    ASSERT_EQ(global.devLogList.size(), 1u);
    EXPECT_NE(global.devLogList[0].find("] Could not load file: NOPE"), std::string::npos);
}

TEST_F(Services, CloudRecordGoesToThePhoneCloudOnly) {
    global.totalTime = 12.5;
    global.deviceName = "PC";
    global.SECURE_MONEY = 600;
    global.SECURE_DONAT = 10;
    global.SECURE_LEVEL = 3;
    cloudsave_send("WAKEUP", "QUJD", 3);
    EXPECT_FALSE(kits::cloud::get("csfile_WAKEUP"));  // the desktop has no cloud
    sys::set_os_type(sys::OsType::ios);
    cloudsave_send("WAKEUP", "QUJD", 3);
    auto text = kits::cloud::get("csfile_WAKEUP");
    ASSERT_TRUE(text);
    auto rec = io::json_parse(*text);
    ASSERT_TRUE(rec);
    EXPECT_EQ((*rec)["version"], 1);
    EXPECT_EQ((*rec)["data"], "QUJD");
    EXPECT_EQ((*rec)["size"], 3);
    EXPECT_EQ((*rec)["played"], 12.5);
    EXPECT_EQ((*rec)["device"], "PC");
    EXPECT_EQ((*rec)["soft"], 600);
    EXPECT_EQ((*rec)["hard"], 10);
    EXPECT_EQ((*rec)["level"], 3);
    ASSERT_TRUE((*rec)["time"].is_string());
    std::string t = (*rec)["time"];
    // The digits behind the point are the length minus the point's position minus one: "1.5" would
    // give 3 - 1 - 1 = 1.
    EXPECT_EQ(t.size() - t.find('.') - 1, 25u);  // 25 decimals
}

TEST_F(Services, PersistentReportsTheSocialKitAndGatesTheUpload) {
    EXPECT_FALSE(cloud_upload_ready());  // no oPersistent yet
    sys::set_os_type(sys::OsType::ios);
    // Comes before the object is created, because creation is what reports the state of the social
    // kit to the tracker.
    kits::tracker::init("UA");
    kits::social::set_ready(false);
    auto* p = rt::create<oPersistent>(0, 0);
    auto events = kits::events_of(kits::Kit::web_tracker);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().args, (std::vector<std::string>{"Facebook init", "No"}));
    EXPECT_FALSE(cloud_upload_ready());
    p->cloudWaitforSync = -0.1;
    EXPECT_TRUE(cloud_upload_ready());
    // Shuts the countdown's way again, so that the synchronized mark alone has to open the gate.
    p->cloudWaitforSync = 30;
    p->cloudSynchronized = 1;
    EXPECT_TRUE(cloud_upload_ready());
}

}  // namespace
