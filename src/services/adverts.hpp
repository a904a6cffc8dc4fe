#pragma once
// Rewarded adverts: the kit's set-up, the offer of a video, and the reward paid once the
// kit reports the video watched to its end and closed.

#include <string>

struct oPersistent;

// The reward kinds, the argument of ads_rewarded and the event object's rewardType.
enum RewardKind { REWARD_CORN = 0, REWARD_DOUBLE = 1, REWARD_NONE = 2, REWARD_REVIVE = 3, REWARD_ABILITIES = 4 };

// Seconds after a show without "closed" before the attempt is ended as if it had come: a kit
// that never reports it would otherwise hold the loading overlay up for good.
inline constexpr double REWARDED_CLOSE_WAIT = 120;

// Sets up the advert mediation kit for rewarded video, once, after the save is loaded.
void ads_init();
// Shows a rewarded video of a kind: 1 when one is shown (the loading overlay is up and the
// sound muted until it closes), else "Can't load video" and 0.
double ads_rewarded(double kind);
// 1 while an attempt runs: a video was shown and has not closed.
double ads_playing();
// The golden corn that a rewarded video pays (the game asks only for 0).
double get_inapp_value(double id);
// The advert kit's rewarded-video callback: "finished", "failed" or "closed".
void rewarded_video_callback(oPersistent& p, const std::string& value);
// The event object's step: the wait for "closed" after a show.
void rewarded_wait_step(oPersistent& p);
