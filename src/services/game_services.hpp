#pragma once
// The platform's game services: sign-in and the player's details.

#include <nlohmann/json.hpp>

struct oPersistent;
// The game services' social event with "id" 1002: the signed-in player's details.
void player_details_event(oPersistent& p, const nlohmann::json& map);
