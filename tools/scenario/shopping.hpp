#pragma once
// The autopilot's shopping rule: what a player buys between levels, from what the shops offer.
// Survival first (a pot that adds hit points), then damage (the guns, the homing corn), then
// the shield, the laser and the brainform, then the rest. Within a rank the cheapest comes
// first. An offer out of reach that costs at most twice the balance is saved for: nothing
// after it is bought with popcorn meanwhile.

#include <optional>
#include <string>
#include <vector>

namespace scenario::shopping {

enum class Kind { pot, upgrade };

struct Offer {
    Kind kind = Kind::upgrade;
    int id = 0;            // pot or upgrade number
    double level = 0;      // the level it reaches when bought (upgrades)
    double price = 0;
    bool golden = false;   // paid in golden corn
    double hp = 0;         // hit points it adds (pots)
};

// The upgrade numbers, in the lab's order.
enum Upgrade { GUN = 0, HOMING = 1, MAGNET = 2, ADRENALINE = 3, SHIELD = 4, LASER = 5, BRAINFORM = 6 };

// The rank of an offer: 0 survival, 1 damage, 2 shield, 3 laser, 4 brainform, 5 the rest;
// -1 never bought (a pot that adds no hit points).
int rank(const Offer& o);

// The next purchase from the offers, or none: nothing affordable, or saving for a pot.
std::optional<Offer> choose(double popcorn, double golden_corn, const std::vector<Offer>& offers);

// When nothing is bought outright: the cheapest survival offer (a pot adding hit points)
// whose missing popcorn the popcorn exchange sells for the golden corn at hand (cost: golden
// corn for the missing popcorn), or none. The rest of the golden corn buys roulette spins.
std::optional<Offer> choose_exchange(double popcorn, double golden_corn, const std::vector<Offer>& offers,
                                     double (*cost)(double missing));

// The offers of the game's shops as its fields hold them now: every pot on the Pots page's
// carousel not owned and unlocked, every upgrade below its maximum (the brainform from level
// 16). pots / upgrades pick which shop.
std::vector<Offer> offers_now(bool pots, bool upgrades);

// A short name for the report ("pot 3", "gun 4").
std::string name(const Offer& o);

}  // namespace scenario::shopping
