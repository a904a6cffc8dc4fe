#pragma once
// Desktop stand-in of the platform's local notifications. It keeps the pending list in
// memory, walks it the way the phones do (a walk map filled with the pending ids when the
// walk starts, then read one id at a time), and delivers what is due as a push event: a
// notification whose fire time has come on the device clock, and the answer of the
// registration for notifications. Every call the game makes is recorded with the other
// kits' calls. Safe from any thread.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kits::notifications {

struct Notification {
    int id = -1;
    double fire_time = 0;  // a day-count date-time of the device clock
    std::string title, body, data;
};

// Schedules a notification; one pending under the same id is replaced by it.
void schedule(int id, double fire_time, const std::string& title, const std::string& body, const std::string& data);
// Cancels the pending notification with this id (nothing when there is none).
void cancel(int id);

// A walk over the pending notifications: create one, read the first id (which fills the
// walk with the ids pending at that moment), then the next ones. An id below 0 means that
// none is left. Reading an unknown walk gives -1.
int walk_create();
void walk_destroy(int walk);
int first_pending(int walk);
int next_pending(int walk);

// The pending notifications, by id.
std::vector<Notification> pending();
// The same as JSON: [{"id", "time", "title", "body", "data"}, ...].
nlohmann::json pending_json();
// n notifications pending from elsewhere (another feature, an older plan), with ids of the
// stand-in's own above 1000, due an hour and more after `now`.
void add_from_elsewhere(int n, double now);
// The registration for notifications answers with a device id (a push event "register").
void answer_registration(const std::string& reg_id);

// One frame passed at device time `now`: every pending notification whose fire time has
// come arrives (a push event "local" with its data) and leaves the list.
void frame(double now);
// Back to the first state: nothing pending, no walks.
void reset();

}  // namespace kits::notifications
