#pragma once
// Cloud records for the tests: a save's object packed into the save container, in base64
// inside a record with its siblings, and the event object ready to receive it.

#include "core/save.hpp"
#include "core/save_container.hpp"
#include "fixture.hpp"
#include "platform/io/codec.hpp"
#include "platform/io/json.hpp"
#include "services/cloud.hpp"
#include "services/cloud_record.hpp"

#include <string>

// Times as day counts: the local save's, and one a day later.
constexpr double LOCAL_TIME = 46000.5;
constexpr double NEWER_TIME = LOCAL_TIME + 1;
constexpr double SECOND = 1.0 / 86400;

inline nlohmann::json copy_object(double level = 25, double time = NEWER_TIME) {
    return {{"money", 4321}, {"donat", 77}, {"level", level}, {"totalTime", 7265.7}, {"deviceName", "Pixel Seven"},
            {"introLevel", 0}, {"languages", 7}, {"lang", 0}, {"time", datetime_text(time)}};
}

inline io::Bytes copy_bytes(const nlohmann::json& copy) { return container_pack(io::json_encode(copy)); }

// The record of a copy, with siblings that disagree with it.
inline nlohmann::json record_of(const io::Bytes& file, double time = NEWER_TIME) {
    return {{"version", 1}, {"time", datetime_text(time)}, {"data", io::base64_encode(file)},
            {"size", static_cast<double>(file.size())}, {"played", 1}, {"device", "Sibling"},
            {"soft", 1}, {"hard", 2}, {"level", 3}};
}
inline std::string record_text(const nlohmann::json& copy = copy_object(), double time = NEWER_TIME) {
    return io::json_encode(record_of(copy_bytes(copy), time));
}

class CloudTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        global.lastSaveTime = LOCAL_TIME;
        global.SECURE_LEVEL = 14;
        global.SECURE_MONEY = 900;
        global.SECURE_DONAT = 12;
        global.introLevel = 0;
    }
    static std::string staged() {
        auto b = io::read_file(CLOUD_FILE);
        return b ? std::string(b->begin(), b->end()) : std::string("<none>");
    }
};
