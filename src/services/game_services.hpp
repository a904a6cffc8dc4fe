#pragma once
// The platform's game services: sign-in, the player's name and the leaderboard.

#include <nlohmann/json.hpp>

struct oPersistent;

// The one leaderboard: the run's popcorn score.
inline constexpr const char* LEADERBOARD_ID = "brv_top_greeks";

// Starts the sign-in on the phones; nothing on the desktop.
void game_service_login();
// Posts a run's score to the leaderboard, on iOS and while the services are available.
void post_score(double score);
// The platform's leaderboards screen.
void game_service_show_leaderboards();
// The run controller's step: once per run, at the first step with a signed-in player, the
// player name is taken from the game services (a missing one keeps the old name).
void player_name_step();
// The game services' social event with "id" 1002: the signed-in player's details.
void player_details_event(oPersistent& p, const nlohmann::json& map);
