#pragma once
// Rewarded adverts.

#include <string>

// Sets up the advert mediation kit for rewarded video, once, after the save is loaded.
// The desktop has no advert kit.
void ads_init();

struct oPersistent;
// The advert kit's rewarded-video callback: "finished", "failed" or "closed".
void rewarded_video_callback(oPersistent& p, const std::string& value);
