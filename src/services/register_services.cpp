#include "services/register_services.hpp"

#include "core/hooks.hpp"
#include "core/save_hooks.hpp"
#include "services/adverts.hpp"
#include "services/cloud.hpp"
#include "services/oPersistent.hpp"
#include "services/trusted_time.hpp"

void register_services(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oPersistent>();
    ServicesHooks& h = hooks().services;
    h.ads_init = &ads_init;
    h.get_secure_time = &get_secure_time;
    h.cloud_loading = [] {
        const oPersistent* p = rt::first<oPersistent>();
        return p && p->cloudLoading != 0;
    };
    SaveHooks& save = save_hooks();
    save.cloud_ready = &cloud_upload_ready;
    save.cloudsave_send = &cloudsave_send;
    reg.add_script("get_secure_time", &get_secure_time);
    reg.add_script("file_bin_return_string", &file_bin_return_string);
    RT_FIELD(reg, oPersistent, cloudLoading);
    RT_FIELD(reg, oPersistent, cloudSynchronized);
    RT_FIELD(reg, oPersistent, cloudWaitforSync);
}
