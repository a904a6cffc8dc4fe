/*
 * Replans the daily notifications in small steps, so that the work is spread over many frames.
 * setup_local_push opens a walk over the pending notifications and cancels the first one that is
 * not a reminder; reminders_step then cancels one more per pause and, once the walk runs out, has
 * setup_new_local_push schedule the days. The progress lives in oController: the stage (-1 when
 * idle), the pause timer, the walk's handle and the last id found. push_event stands apart from
 * this and only reports incoming events to the log and the analytics.
 */
#include "services/reminders.hpp"

#include "core/globals.hpp"
#include "core/telemetry.hpp"
#include "core/text/format.hpp"
#include "gameplay/oController.hpp"
#include "platform/kits/notifications.hpp"
#include "platform/sys/clock.hpp"
#include "platform/sys/os.hpp"
#include "platform/sys/random.hpp"
#include "services/oPersistent.hpp"
#include "services/service_maps.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int TEXT_CHALLENGE = 118, TEXT_CALL_TO_ARMS = 119, TEXT_TITLE = 120, TEXT_NAME_PREFIX = 125;
constexpr int TEXT_WORLD_NAMES = 192;
constexpr const char* REMINDER_DATA = "Daily";
// Seconds summed frame by frame miss 0 by a rounding error (15 steps of 1/60 from 0.25
// leave 5e-17). Below this the pause counts as over, so it lasts its 0.25 s.
constexpr double TIMER_EPSILON = 1e-9;

// An index outside the table gives an empty string; it is static, so the returned reference stays
// valid after the call.
const std::string& text(int i) {
    static const std::string none;
    return i >= 0 && static_cast<size_t>(i) < global.TEXT.size() ? global.TEXT[static_cast<size_t>(i)] : none;
}

// The reminders' own ids, 1 to the days planned: the walk leaves them to be replaced.
bool is_reminder(const oController& c, double id) { return id >= 1 && id <= c.pushSetupDays; }

// The next pending notification of elsewhere through the walk (below 0: none left).
double next_foreign(const oController& c, bool first) {
    const int walk = static_cast<int>(c.pushSetupMap);
    double id = first ? kits::notifications::first_pending(walk) : kits::notifications::next_pending(walk);
    while (id >= 0 && is_reminder(c, id)) id = kits::notifications::next_pending(walk);
    return id;
}

}  // namespace

void setup_local_push() {
    oController* c = rt::first<oController>();
    if (!c || sys::os_type() == sys::OsType::desktop) return;
    c->pushSetupStage = 0;
    c->pushSetupTimer = c->pushSetupPause;
    // A handle of 0 or more is a walk from an earlier set-up. reminders_step does not destroy it
    // at the end, so it is released here before the handle is overwritten.
    if (c->pushSetupMap >= 0) kits::notifications::walk_destroy(static_cast<int>(c->pushSetupMap));
    c->pushSetupMap = kits::notifications::walk_create();
    c->pushSetupNid = next_foreign(*c, true);
    if (c->pushSetupNid >= 0) kits::notifications::cancel(static_cast<int>(c->pushSetupNid));
}

void reminders_step(oController& c) {
    if (c.pushSetupStage <= -1) return;
    if (c.pushSetupTimer > TIMER_EPSILON) {
        c.pushSetupTimer -= global.FTA;
        return;
    }
    // Goes on with the walk that setup_local_push began. With three foreign notifications the
    // set-up cancels one, two steps cancel the others (stage 1, then 2), and the next one plans
    // the days and sets -1.
    c.pushSetupNid = next_foreign(c, false);
    if (c.pushSetupNid >= 0) {
        kits::notifications::cancel(static_cast<int>(c.pushSetupNid));
        c.pushSetupStage += 1;
    } else {
        setup_new_local_push();
        c.pushSetupStage = -1;
    }
    c.pushSetupTimer = c.pushSetupPause;
}

int cleared_worlds() {
    if (global.introLevel == 1) return 0;
    // Levels 1 to 10 give 0, 11 to 20 give 1: a world counts only once its tenth level is passed.
    const int n = static_cast<int>(std::floor((global.SECURE_LEVEL - 1) / 10));
    // A developer level beyond the last world clears no world that does not exist.
    return std::clamp(n, 0, std::max(global.worldsn, 0));
}

std::string reminder_body(int k) {
    const auto& emoji = global.worldEmoji;
    // A world without an emoji gets an empty mark, and the body then starts with the space.
    const std::string mark = k >= 0 && static_cast<size_t>(k) < emoji.size() ? emoji[static_cast<size_t>(k)] : "";
    return mark + " " + text(TEXT_NAME_PREFIX) + string_from_upper_super(text(TEXT_WORLD_NAMES + k)) + " " +
           text(TEXT_CHALLENGE) + " " + global.challengeEmoji;
}

void setup_new_local_push() {
    const oController* c = rt::first<oController>();
    const int days = c ? static_cast<int>(c->pushSetupDays) : 7;
    const int n = cleared_worlds();
    double t = sys::date_current_datetime();
    for (int day = 1; day <= days; ++day) {
        // The date moves on from the previous one, so day 3 falls three days after the planning,
        // at the same time of day.
        t = sys::date_inc_day(t, 1);
        // With three cleared worlds the draw is from 0 to 2, made anew for each day, so a world
        // can come up twice. The test of n keeps irandom from being called with -1.
        const std::string body = n > 0 ? reminder_body(static_cast<int>(sys::irandom(n - 1))) : text(TEXT_CALL_TO_ARMS);
        // The day is also the id, and is_reminder depends on that range; change the two together.
        kits::notifications::schedule(day, t, text(TEXT_TITLE), body, REMINDER_DATA);
    }
}

void push_event(oPersistent&, const nlohmann::json& map) {
    const PushReport r = read_push_event(map);
    switch (r.kind) {
    case PushReport::Kind::error:
        log(logged_text("Push error: " + r.text));
        anal_event("ERROR", logged_text("PUSH ERROR " + r.text));
        break;
    case PushReport::Kind::registered:
        anal_event("Push register", logged_text(r.text));
        break;
    case PushReport::Kind::reminder:
        anal_event("Push", logged_text(r.text));
        log(logged_text("PUSH REMINDER! " + r.text));
        break;
    case PushReport::Kind::ignored:
        break;
    }
}
