#pragma once
// Desktop stand-in of the advert mediation kit's rewarded video. Nothing is shown: a test or
// the scenario runner says whether a video is loaded, and how a shown video ends. The kit
// answers as the real one does, through the social event under its callback key, and
// records what it is asked (kit "ads" of kits::events); the app key is kept apart.

#include <string>

namespace kits::adverts {

// The key of the kit's social-event map that carries a rewarded-video callback; its value
// is "finished", "failed" or "closed".
inline constexpr const char* REWARDED_CALLBACK_KEY = "rewarded_video";
// The kit's ad-type code of rewarded video.
inline constexpr int REWARDED_VIDEO = 128;

// --- what the game asks of the kit ---
void set_location_check(bool on);
void set_logging(bool on);
void disable_network(const std::string& network);
void initialize(const std::string& app_key, int ad_types, int flag);
bool initialized();
std::string app_key();  // what initialize received
// "true" when a video of the type is loaded, else "false".
std::string is_loaded(int ad_type);
// Shows a loaded video of the type; a video still on screen is dropped for the new one.
void show(int ad_type);

// --- how a test or the runner drives it ---
// How a shown video ends: told by hand (finish, close, fail), or watched to its end
// `frames` frames after the show and closed the frame after.
enum class EndMode { by_hand, watch };
// Whether a video is loaded (false at start: "no video").
void set_ready(bool ready);
bool ready();
void set_end_mode(EndMode mode, int frames = 120);
bool playing();  // a shown video has not been closed yet
// The running video: "finished" then "closed"; "closed"; "failed" (it stays on screen).
// Nothing happens while none runs.
void finish();
void close();
void fail();
// One callback with any value, whatever the state.
void callback(const std::string& value);
// The watched videos' callbacks that fall due in this frame (once per frame, before the
// events are delivered).
void frame();
// Scripted control by word: "ready", "none", "finish", "close", "fail", "watch". False for
// another word.
bool command(const std::string& word, int frames = 120);
// Back to the first state: not set up, no video loaded, none running, ended by hand.
void reset();

}  // namespace kits::adverts
