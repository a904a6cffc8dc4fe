#include "services/share.hpp"

#include "gameplay/oController.hpp"
#include "services/reminders.hpp"

void share_step(oController&) {}

void push_and_share_step() {
    oController* c = rt::first<oController>();
    if (!c) return;
    reminders_step(*c);
    share_step(*c);
}
