#include "services/trusted_time.hpp"

#include "core/globals.hpp"
#include "platform/sys/clock.hpp"

double get_secure_time() {
    const auto& t = global.SECURE_TIME;
    if (t.size() < 6 || !sys::date_valid_datetime(t[0], t[1], t[2], t[3], t[4], t[5])) return global.myBirthTime;
    return sys::date_create_datetime(t[0], t[1], t[2], t[3], t[4], t[5]);
}
