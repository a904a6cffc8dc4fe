#include "platform/kits/kits.hpp"

#include "platform/kits/adverts.hpp"
#include "platform/kits/cloud.hpp"
#include "platform/kits/game_services.hpp"
#include "platform/kits/notifications.hpp"
#include "platform/sys/clock.hpp"

namespace kits {

void frame() {
    cloud::frame();
    adverts::frame();
    game_services::frame();
    notifications::frame(sys::date_current_datetime());
}

}  // namespace kits
