#pragma once
// The Share page: the share card, a polaroid of three rendered layers (the sky with the
// score, the road with its actors, the hero in a pose) that shift against each other with
// the device's tilt or the mouse, and its share, retake and back buttons. Also the rule that
// makes a share's golden-corn reward due during play.

#include <string>
#include <utility>

struct oUI;
struct oController;

// The score with a "." before every group of three digits from the right: 1234567 -> 1.234.567.
std::string share_score_text(double score);

// Renders the three layers of the card (creating the missing ones): a random time of day and
// a random pose, with the scene's own time, quality, light and pose put back afterwards.
void take_a_shot(oUI& ui);
// The same at a given free-running day clock (oBackground.localTime) instead of a random one.
void take_a_shot_at(oUI& ui, double localTime);

// The parallax shift of the layers, each -1..1: the mouse over the window on the desktop, the
// tilt on phones, turned over by the flash after a shot.
std::pair<double, double> share_parallax(const oUI& ui);

// The three layers flattened into one opaque 512 x 512 picture, written as the share
// picture. False (and the old picture gone) when it cannot be made or written.
bool save_share_picture(const oUI& ui);

// During normal play: a new trusted day resets the day's count; fewer than three rewards paid
// that day makes one due. Nothing while the trusted time is not known. The new shareReward.
double share_due_rule(oController& c);

// The world for the card's layer order: true in the ice-tunnel world.
bool share_tunnel_world();
