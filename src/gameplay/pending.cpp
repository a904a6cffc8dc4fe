#include "gameplay/pending.hpp"

#include "core/ui_state.hpp"
#include "gameplay/actors/oPopcorn.hpp"
#include "gameplay/oController.hpp"
#include "platform/sys/random.hpp"

#include <algorithm>

// The deal itself, until the abilities' own file takes it over: three ids of 0..10, an id
// drawn again while it repeats one already dealt that may not stack; then the roulette opens.
void choose_abilities() {
    oController* c = rt::first<oController>();
    if (!c) return;
    c->abilitiesListSpin.clear();
    while (c->abilitiesListSpin.size() < 3) {
        double id = sys::irandom(10);
        auto k = static_cast<size_t>(id);
        bool stackable = k < c->abilityStackable.size() && c->abilityStackable[k] != 0;
        bool dealt = std::find(c->abilitiesListSpin.begin(), c->abilitiesListSpin.end(), id) != c->abilitiesListSpin.end();
        if (!dealt || stackable) c->abilitiesListSpin.push_back(id);
    }
    if (oUIState* ui = rt::first<oUIState>()) ui->abilitiesRoulette = 1;
}
void update_progress_percent() {}
void brainform_gauge_rebuild() {}

void spawn_director_step() {}
void roadside_step() {}
void adrenaline_look_step() {}
void warp_step() {}
void screenshot_mode_step() {}
void developer_keys_step() {}
void slow_motion_draw_begin() {}
void developer_console_reply() {}

// The pickups' burst, until the pickups land: nothing drops.
void create_popcorn(double, double, double, double) {}
