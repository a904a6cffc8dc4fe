#pragma once
// Desktop stand-in of the platform's game services: sign-in, the signed-in player, the
// leaderboard and its screen. Every call the game makes is recorded with the other kits'
// calls. A test or the scenario runner scripts it: whether the services are available,
// whether a player is signed in, and how the next sign-in ends (signed in from the next
// frame, failed at the next frame, or never answered). Safe from any thread.

#include <optional>
#include <string>

namespace kits::game_services {

// The "type" of the social event with which the kit reports the result of a score post.
inline constexpr const char* SCORE_POST_RESULT_TYPE = "score_posted";
// The "id" of the social event that carries the signed-in player's details.
inline constexpr double PLAYER_DETAILS_ID = 1002;

// The id of the player the stand-in signs in until told another.
inline constexpr const char* DEFAULT_PLAYER_ID = "P1";

enum class SignIn { ok, fail, none };

bool available();
void set_available(bool on);
// The signed-in status, as the platform reports it at this moment.
bool signed_in();
void set_signed_in(bool on);
// How the next sign-ins end. A sign-in that succeeds on Android also posts the player's
// details (the social event PLAYER_DETAILS_ID with "playerid" and, when set, "name").
void set_sign_in(SignIn mode);
// The player the services sign in: a name (absent: the services give none) and an id.
void set_player(std::optional<std::string> name, const std::string& id);

// Starts a sign-in; answered as set_sign_in says.
void sign_in();
// The signed-in player's name; absent while signed out or when the services give none.
std::optional<std::string> player_name();
// Posts a score to a leaderboard; the result comes back at the next frame as the social
// event SCORE_POST_RESULT_TYPE.
void post_score(const std::string& leaderboard, double score);
void show_leaderboards();

// One frame passed: the sign-ins and score posts started before it are answered.
void frame();
// Back to the first state: available, signed out, sign-ins never answered, a player with
// DEFAULT_PLAYER_ID and no name, nothing pending.
void reset();

}  // namespace kits::game_services
