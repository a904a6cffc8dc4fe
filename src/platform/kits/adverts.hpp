#pragma once
// Desktop stand-in of the advert mediation kit's rewarded video. Nothing is shown: a test or
// the scenario runner says whether a video is ready, and then ends the running one by
// finishing it (the reward is due), closing it early or failing it (no reward).

#include <functional>
#include <string>

namespace kits::adverts {

// The key of the kit's social-event map that carries a rewarded-video callback; its value
// is "finished", "failed" or "closed".
inline constexpr const char* REWARDED_CALLBACK_KEY = "rewarded_video";

// Whether the next show() finds a video (false at start: "no video").
void set_ready(bool ready);
bool ready();
// Starts a rewarded video of a kind; false when none is ready or one already runs.
bool show(int kind);
// A video is on screen.
bool playing();
int playing_kind();  // -1 when none
// Ends the running video: watched to the end (listener gets rewarded true), closed before
// its end or failed (rewarded false). Nothing happens while none runs.
void finish();
void close();
void fail();
// Told of every end of a video, with its kind and whether the reward is due.
void set_listener(std::function<void(int kind, bool rewarded)> fn);
// Scripted control by word: "ready", "none", "finish", "close", "fail". False for another word.
bool command(const std::string& word);
// Back to the first state: no video ready, none running, no listener.
void reset();

}  // namespace kits::adverts
