/*
 * Passes sign-in, scores and the leaderboard screen on to the platform kit, and brings the
 * player's name into the global state by two routes: asked for in player_name_step, or delivered
 * in a details event.
 */
#include "services/game_services.hpp"

#include "core/globals.hpp"
#include "core/save.hpp"
#include "core/telemetry.hpp"
#include "gameplay/oController.hpp"
#include "platform/kits/game_services.hpp"
#include "platform/sys/os.hpp"
#include "services/oPersistent.hpp"
#include "services/service_maps.hpp"

namespace {

bool on_phone() { return sys::os_type() != sys::OsType::desktop; }

}  // namespace

void game_service_login() {
    if (on_phone()) kits::game_services::sign_in();
}

void post_score(double score) {
    if (!kits::game_services::available()) return;
    if (sys::os_type() == sys::OsType::ios) kits::game_services::post_score(LEADERBOARD_ID, score);
}

void game_service_show_leaderboards() { kits::game_services::show_leaderboards(); }

void player_name_step() {
    oController* c = rt::first<oController>();
    if (!c || c->nameUpdated != 0 || !kits::game_services::signed_in()) return;
    if (auto raw = kits::game_services::player_name())
        if (auto name = clean_player_name(*raw)) global.playerName = *name;
    // Also set when no usable name came back, so the kit is asked only once per controller.
    c->nameUpdated = 1;
}

void player_details_event(oPersistent&, const nlohmann::json& map) {
    // An unreadable map changes nothing, while details without a name still log the current name
    // with the received id.
    const std::optional<PlayerDetails> d = read_player_details(map);
    if (!d) return;
    if (d->name) global.playerName = *d->name;
    log(logged_text("Player info: " + global.playerName + " [" + d->id + "]"));
    // iOS writes the name with its next save.
    if (sys::os_type() == sys::OsType::android) save();
}
