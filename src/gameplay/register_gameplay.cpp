#include "gameplay/register_gameplay.hpp"

#include "core/hooks.hpp"
#include "gameplay/oController.hpp"

void register_gameplay(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oController>();
    hooks().gameplay.controller_level = [] {
        const oController* c = rt::first<oController>();
        return c ? c->level : 0.0;
    };
    RT_FIELD(reg, oController, level);
    RT_FIELD(reg, oController, VRF);
    RT_FIELD(reg, oController, ssSlomo);

    // --- fields read by the menus (oUI) ---
    RT_FIELD(reg, oController, play);
    RT_FIELD(reg, oController, moveIntro);
    RT_FIELD(reg, oController, mediumtap);
    RT_FIELD(reg, oController, swiperight);
    RT_FIELD(reg, oController, spage);
    RT_FIELD(reg, oController, serverTimeStatus);
}
