#include "services/game_services.hpp"

void player_details_event(oPersistent&, const nlohmann::json&) {}
