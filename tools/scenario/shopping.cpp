/*
 * Gathers what the shops currently offer and picks at most one purchase. offers_now reads the live
 * game state, while choose and choose_exchange work only on the list they are given, both ordering
 * it through rank, where a lower number is bought sooner. Nothing here spends currency, so the
 * list must be gathered again after a purchase.
 */
#include "scenario/shopping.hpp"

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/tables.hpp"
#include "core/ui_state.hpp"
#include "gameplay/oController.hpp"
#include "platform/runtime/runtime.hpp"
#include "ui/page_pots.hpp"

#include <algorithm>

namespace scenario::shopping {

int rank(const Offer& o) {
    if (o.kind == Kind::pot) return o.hp > 0 ? 0 : -1;
    switch (o.id) {
    case GUN:
    case HOMING: return 1;
    case SHIELD: return 2;
    case LASER: return 3;
    case BRAINFORM: return 4;
    default: return 5;
    }
}

std::optional<Offer> choose(double popcorn, double golden_corn, const std::vector<Offer>& offers) {
    std::vector<Offer> sorted;
    for (const Offer& o : offers)
        if (rank(o) >= 0) sorted.push_back(o);
    // Stable, so offers equal in rank and price keep their shop order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Offer& a, const Offer& b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a.price < b.price;
    });
    bool saving = false;  // popcorn kept for a better buy that is nearly affordable
    for (const Offer& o : sorted) {
        const double balance = o.golden ? golden_corn : popcorn;
        if (o.price <= balance && !(saving && !o.golden)) return o;
        // With 100 popcorn, a gun at 180 starts saving (180 <= 200) and blocks a later shield at
        // 50; a gun at 250 does not. Golden offers neither start saving nor are held back by it.
        if (!o.golden && o.price <= 2 * popcorn) saving = true;
    }
    return std::nullopt;
}

std::optional<Offer> choose_exchange(double popcorn, double golden_corn, const std::vector<Offer>& offers,
                                     double (*cost)(double missing)) {
    std::optional<Offer> best;
    for (const Offer& o : offers) {
        const int r = rank(o);
        if (r != 0 || o.golden || o.price <= popcorn) continue;
        // Only rank 0 gets here, so price decides and a tie keeps the earlier offer.
        if (best && (rank(*best) < r || (rank(*best) == r && best->price <= o.price))) continue;
        best = o;
    }
    // Only the shortfall is exchanged: a pot at 160 with 100 popcorn asks cost(60).
    if (best && cost(best->price - popcorn) <= golden_corn) return best;
    return std::nullopt;
}

std::vector<Offer> offers_now(bool pots, bool upgrades) {
    std::vector<Offer> out;
    const oUIState* ui = rt::first<oUIState>();
    const oController* c = rt::first<oController>();
    if (pots && ui) {
        for (double p : ui->potsList) {
            if (pot_owned(p) || pot_locked(p)) continue;
            out.push_back({Kind::pot, to_int(p), 1, skin_value(p, SKIN_PRICE),
                           skin_value(p, SKIN_CURRENCY) != 0, skin_value(p, SKIN_HP)});
        }
    }
    if (upgrades) {
        for (int u = 0; u < global.upgradesn; ++u) {
            // Upgrades past the end of the saved list count as level 0.
            const double L = u < static_cast<int>(global.SECURE_UPGRADES.size()) ? global.SECURE_UPGRADES[u] : 0;
            if (L >= upgrade_max_level(u)) continue;
            // Without a controller instance the level is unknown, so brainform is withheld.
            if (u == BRAINFORM && (!c || c->level <= 15)) continue;
            out.push_back({Kind::upgrade, u, L + 1, upgrade_cost(u, L + 1), false, 0});
        }
    }
    return out;
}

std::string name(const Offer& o) {
    // Indexed by upgrade number, so the order must match the Upgrade enum.
    static const char* UPGRADES[] = {"gun", "homing", "magnet", "adrenaline", "shield", "laser", "brainform"};
    if (o.kind == Kind::pot) return "pot " + std::to_string(o.id);
    const char* n = o.id >= 0 && o.id < 7 ? UPGRADES[o.id] : "upgrade";
    return std::string(n) + " " + std::to_string(to_int(o.level));
}

}  // namespace scenario::shopping
