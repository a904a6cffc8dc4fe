#pragma once
// Desktop stand-in of the platform's game services (sign-in, player, leaderboard). Nobody
// is signed in until a test or the scenario runner says so. Safe from any thread.

namespace kits::game_services {

// The "type" of the social event with which the kit reports the result of a score post.
inline constexpr const char* SCORE_POST_RESULT_TYPE = "score_posted";

bool signed_in();
void set_signed_in(bool on);
// Back to the first state: signed out.
void reset();

}  // namespace kits::game_services
