#include "gameplay/loadout.hpp"

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/tables.hpp"
#include "gameplay/actors/oHero.hpp"

void change_skin(double pot, double save_it) {
    if (oHero* hero = rt::first<oHero>()) {
        hero->skin = pot;
        hero->hat = skin_value(pot, SKIN_HAT);
    }
    if (save_it == 1) {
        global.skinSelected = pot;
        save();
    }
}

// STAND-IN until the loadout lands.
void setup_homie(oPot&, double, double*) {}
