/*
 * Keeps a clock in global.SECURE_TIME that does not follow the device's own date.
 * request_server_time sends the request and sets the waiting state; server_time_reply accepts only
 * the answer with the stored id and moves to known or failed. While the state is known,
 * server_time_tick adds the elapsed seconds, and get_secure_time turns the six fields into a date.
 * A new time, from a reply or from set_trusted_time, goes through take_time, which also restarts
 * the reminder planning.
 */
#include "services/trusted_time.hpp"

#include "core/globals.hpp"
#include "core/settings.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "gameplay/oController.hpp"
#include "platform/io/http.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "services/oPersistent.hpp"
#include "services/reminders.hpp"
#include "services/time_reply.hpp"
#include "ui/badges.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

double request_timeout() {
    const std::string& text = setting(settings::TIME_SERVER_TIMEOUT);
    char* end = nullptr;
    double t = std::strtod(text.c_str(), &end);
    // The whole text must be a positive number: "15" gives 15, while "15s", "0" and an empty
    // setting give 10.
    return end && *end == '\0' && t > 0 ? t : 10;  // the HTTP client bounds it too
}

double event_number(const nlohmann::json& map, const char* key, double def) {
    auto it = map.find(key);
    return it != map.end() && it->is_number() ? it->get<double>() : def;
}

std::string event_text(const nlohmann::json& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The known state with these fields: what a reply with a time brings.
void take_time(oController& c, const std::array<double, 6>& fields) {
    c.serverTimeStatus = SERVER_TIME_KNOWN;
    global.SECURE_TIME.assign(fields.begin(), fields.end());
    // The minimum can only shorten the wait: 8 becomes 1, and 0.4 stays.
    if (oPersistent* p = rt::first<oPersistent>()) {
        // The start-up cloud wait need not run on once the network is known to work; the
        // Android saved games answer only after the sign-in, so their wait is left alone.
        if (sys::os_type() != sys::OsType::android) p->cloudTimer = std::min(p->cloudTimer, 1.0);
        p->internet = 1;
    }
    setup_local_push();
}

}  // namespace

double get_secure_time() {
    const auto& t = global.SECURE_TIME;
    // The size is tested first because the check that follows reads all six fields.
    if (t.size() < 6 || !sys::date_valid_datetime(t[0], t[1], t[2], t[3], t[4], t[5])) return global.myBirthTime;
    return sys::date_create_datetime(t[0], t[1], t[2], t[3], t[4], t[5]);
}

void request_server_time() {
    const int id = io::http_get(service_url(settings::TIME_SERVER_HOST, "/"), request_timeout());
    oController* c = rt::first<oController>();
    if (!c) return;
    // Only the newest id is kept, so a late reply to an earlier request no longer matches and is
    // dropped.
    c->serverTimeRequest = id;
    c->serverTimeStatus = SERVER_TIME_WAITING;
    c->serverTimeInc = 0;
}

void server_time_reply(const rt::AsyncEvent& ev) {
    const nlohmann::json& map = ev.data;
    if (global.SECURE_DONAT == dev_balance()) log("HTTP event triggered " + logged_json(map));
    oController* c = rt::first<oController>();
    if (!c || !map.is_object() || event_number(map, "id", -1) != c->serverTimeRequest) return;
    const double status = event_number(map, "status", -1);
    // Status 0 carries a body to read and a negative one is a failure. A positive one leaves the
    // state as it was, and the wait goes on.
    if (status == 0) {
        const std::string body = event_text(map, "result");
        // The log takes no more than the reader would accept, so an oversized body cannot flood
        // it.
        log("Server time is " + body.substr(0, TIME_REPLY_MAX_BODY));
        if (auto fields = read_time_reply(event_number(map, "http_status", 0), body)) take_time(*c, *fields);
        else c->serverTimeStatus = SERVER_TIME_FAILED;
    } else if (status < 0) {
        c->serverTimeStatus = SERVER_TIME_FAILED;
        log("HTTP ERROR " + number_text(event_number(map, "http_status", 0)) + " for " + event_text(map, "url"));
    }
    update_menu_avaliable();
}

void server_time_tick() {
    oController* c = rt::first<oController>();
    if (!c || c->serverTimeStatus != SERVER_TIME_KNOWN) return;
    c->serverTimeInc += global.FTA;
    if (c->serverTimeInc < 1) return;
    // Going through a date carries the overflow: 23:59:59 becomes 00:00:00 of the next day.
    const double t = sys::date_inc_second(get_secure_time(), 1);
    global.SECURE_TIME = {double(sys::date_get_year(t)),   double(sys::date_get_month(t)),
                          double(sys::date_get_day(t)),    double(sys::date_get_hour(t)),
                          double(sys::date_get_minute(t)), double(sys::date_get_second(t))};
    // Subtracting 1 keeps the remainder: 1.02 leaves 0.02 for the next second. After a frame of 3
    // seconds, the following steps catch up one second each.
    c->serverTimeInc -= 1;
}

bool set_trusted_time(double year, double month, double day, double hour, double minute, double second) {
    oController* c = rt::first<oController>();
    // Both checks must stay ahead of take_time, which stores the fields without testing them.
    if (!c || !sys::date_valid_datetime(year, month, day, hour, minute, second)) return false;
    take_time(*c, {year, month, day, hour, minute, second});
    update_menu_avaliable();
    return true;
}
