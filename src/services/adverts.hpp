#pragma once
// Rewarded adverts.

// Sets up the advert mediation kit for rewarded video, once, after the save is loaded.
// The desktop has no advert kit.
void ads_init();
