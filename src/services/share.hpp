#pragma once
// Sharing and its daily reward.

#include <string>

struct oController;

// The text that goes with a share of a run's score.
std::string share_text(double score);
// The picture file that goes with a share, in the data folder.
inline constexpr const char* SHARE_IMAGE = "shareImage.png";
// Opens the share sheet: anchor, text, the picture when with_image, the store link of the
// phone, launch, and the analytics event with the language's own name.
void share(double score, bool with_image = true);
// The share reward of the run controller's step: judges the last share once.
void share_step(oController& c);
// The run controller's step items of the services: the reminder stages, then the share reward.
void push_and_share_step();
