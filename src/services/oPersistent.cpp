#include "services/oPersistent.hpp"

#include "core/telemetry.hpp"
#include "platform/kits/analytics.hpp"

void oPersistent::create() {
    bool ready = false;
    try {
        ready = kits::social::init();
    } catch (...) {
        ready = false;  // a broken kit counts as not ready
    }
    anal_event("Facebook init", ready ? "Yes" : "No");
}

bool cloud_upload_ready() {
    const oPersistent* p = rt::first<oPersistent>();
    return p && (p->cloudSynchronized == 1 || p->cloudWaitforSync < 0);
}
