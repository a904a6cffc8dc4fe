#include "gameplay/register_gameplay.hpp"

#include "core/hooks.hpp"
#include "gameplay/oController.hpp"
#include "gameplay/register_actors.hpp"

void register_gameplay(rt::Runtime& r, rt::Registry& reg) {
    r.register_class<oController>();
    hooks().gameplay.controller_level = [] {
        const oController* c = rt::first<oController>();
        return c ? c->level : 0.0;
    };
    RT_FIELD(reg, oController, level);
    RT_FIELD(reg, oController, VRF);
    RT_FIELD(reg, oController, ssSlomo);
    register_actors(r, reg);  // bodies, hero, weapons, effects, loadout
}
