#include "gameplay/progression.hpp"

#include "core/globals.hpp"
#include "core/hooks.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/clock.hpp"

#include <string>

void after_corn() {}

bool challenge_due(double stamp, double now) {
    if (!sys::date_valid(now) || now <= sys::never_time()) return false;
    if (!sys::date_valid(stamp) || stamp <= sys::never_time()) return true;
    return sys::date_compare_date(now, stamp) > 0;
}

void pay_boss_corn() {
    const oController* c = controller();
    global.SECURE_DONAT += 5;
    anal_event("Challenge", std::to_string(static_cast<int>(global.world)));
    if (c && c->replay != 0) {
        if (global.SECURE_LAST_TIME_WORLDS.size() < 6) global.SECURE_LAST_TIME_WORLDS.resize(6, sys::never_time());
        const auto w = static_cast<std::size_t>(global.world);
        if (global.world >= 0 && w < global.SECURE_LAST_TIME_WORLDS.size())
            global.SECURE_LAST_TIME_WORLDS[w] = hooks().services.get_secure_time();
    }
    save();
}
