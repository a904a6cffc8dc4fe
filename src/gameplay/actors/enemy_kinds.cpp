/*
 * Holds the table of enemy kinds and copies a kind's row onto a newly created enemy. An enemy's
 * creation runs its family's setup first and then applies the row, which overwrites just the
 * fields the row sets. The table is constant and checked while compiling, so lookups need no
 * validation and may hand out pointers into it.
 */
#include "gameplay/actors/enemy_kinds.hpp"

#include "assets/names.hpp"
#include "gameplay/actors/oEnemy.hpp"

#include <algorithm>
#include <iterator>

namespace {

using K = KindId;

// A field left out keeps what the family's creation gave, while an explicit 0 is written: the
// shooter's pyrahead becomes 0, but the laser enemy's model stays as it was. New rows must keep
// formations ahead of singles.
constexpr EnemyKindRow ROWS[] = {
    // Formation kinds. The common enemy's row is also what every enemy starts from.
    {.kind = K::oEnemy, .cost = 5, .first = 1, .basehp = 2, .pathSpeed = 3, .vsped = 0, .model = mdl::mdlPan,
     .headsn = 1, .pyrahead = mdl::mdlPyraheadUp, .jet_up = 46335, .jet_down = 255, .jet_shift_z = -10,
     .analCreate = 2, .analDamage = 1},
    {.kind = K::oEnemyFast, .cost = 8, .first = 1, .basehp = 3, .pathSpeed = 6, .model = mdl::mdlPan2, .headsn = 2,
     .analCreate = 4, .analDamage = 3},
    {.kind = K::oEnemyTank, .cost = 9, .first = 2, .basehp = 4, .pathSpeed = 4.5, .model = mdl::mdlPan3, .headsn = 3,
     .analCreate = 6, .analDamage = 5},
    {.kind = K::oEnemyShooter, .cost = 10, .first = 6, .basehp = 2, .pathSpeed = 3, .model = mdl::mdlBox, .headsn = 0,
     .pyrahead = 0, .jet_shift_z = -10, .analCreate = 8, .analDamage = 7},
    // Single kinds.
    {.kind = K::oEnemyDisruptor, .cost = 8, .first = 11, .single = true, .basehp = 5, .R = 25, .vsped = -0.5,
     .model = mdl::mdlEnemyCorn, .pyrahead = mdl::mdlPyraheadUp, .jet_up = 65496, .jet_down = 65358,
     .jet_shift_z = -15, .drawPot = 0, .drawJet = 1, .reload = 2, .analCreate = 16, .analDamage = 15},
    {.kind = K::oEnemyMelee, .cost = 10, .first = 15, .single = true, .basehp = 5, .R = 25, .vsped = -1,
     .model = mdl::mdlEnemyFoot, .pyrahead = 0, .jet_shift_z = -22, .drawPot = 0, .drawJet = 0, .reload = 10,
     .analCreate = 10, .analDamage = 9},
    {.kind = K::oEnemyMissile, .cost = 12, .first = 19, .single = true, .basehp = 6, .R = 25, .vsped = -0.5,
     .model = mdl::mdlPizza, .skin = 0, .pyrahead = 0, .jet_up = 65394, .jet_down = 17151, .jet_shift_z = -22,
     .drawPot = 1, .drawJet = 1, .reload = 2, .analCreate = 12, .analDamage = 11},
    {.kind = K::oEnemyEnder, .cost = 14, .first = 23, .single = true, .basehp = 8, .R = 25, .vsped = -0.5,
     .model = mdl::mdlPan4, .skin = 3, .headsn = 4, .pyrahead = mdl::mdlPyraheadUpRed, .jet_up = 16711896,
     .jet_down = 1791, .jet_shift_z = -22, .drawPot = 1, .drawJet = 1, .reload = 2, .analCreate = 14, .analDamage = 13},
    {.kind = K::oEnemyHomingMissile, .cost = 16, .first = 27, .single = true, .basehp = 6, .R = 25, .vsped = -0.5,
     .model = mdl::mdlPizzaVeggie, .skin = 1, .pyrahead = 0, .jet_up = 6356736, .jet_down = 16736256,
     .jet_shift_z = -22, .drawPot = 1, .drawJet = 1, .reload = 3, .analCreate = 18, .analDamage = 17},
    {.kind = K::oEnemyRapid, .cost = 18, .first = 32, .single = true, .basehp = 8, .R = 25, .vsped = -0.5,
     .model = mdl::mdlEnemyMelon, .pyrahead = 0, .jet_up = 65406, .jet_down = 65286, .jet_shift_z = -16, .drawPot = 0,
     .drawJet = 1, .reload = 10, .analCreate = 20, .analDamage = 19},
    {.kind = K::oEnemyLaser, .cost = 20, .first = 36, .single = true, .basehp = 10, .R = 35, .vsped = -0.5,
     .pyrahead = 0, .jet_shift_z = -16, .drawPot = 0, .drawJet = 0, .reload = 10, .analCreate = 22, .analDamage = 21},
};

// Checks the table during compilation: valid kinds, positive costs, first levels from 1, no kind
// twice and oEnemy in front.
constexpr bool rows_well_formed() {
    bool singles = false;
    for (const EnemyKindRow& r : ROWS) {
        const int k = static_cast<int>(r.kind);
        if (k < 0 || k >= KIND_COUNT || r.cost <= 0 || r.first < 1) return false;
        // A single jet colour would be silently ignored, since apply_enemy_kind_row sets the pair
        // only when both are there.
        if (r.jet_up.has_value() != r.jet_down.has_value()) return false;
        // Once a single kind has been seen, a later formation row fails the check. The flag is
        // raised after this test, so the first single itself passes.
        if (singles && !r.single) return false;  // the formations come first
        singles = singles || r.single;
        // Each row is compared with all others; the address test keeps it from matching itself.
        for (const EnemyKindRow& o : ROWS)
            if (&o != &r && o.kind == r.kind) return false;
    }
    return ROWS[0].kind == KindId::oEnemy;
}
static_assert(rows_well_formed(), "one row per enemy kind of the kind table, oEnemy first, formations before singles");

// Tests whether the optional holds a value, not whether that value is nonzero, so a row can set a
// field to 0.
void put(double& field, const EnemyKindRow::Value& v) {
    if (v) field = *v;
}

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const EnemyKindRow> enemy_kind_rows() { return ROWS; }

const EnemyKindRow* enemy_kind_row(int kind) {
    auto it = std::find_if(std::begin(ROWS), std::end(ROWS),
                           [&](const EnemyKindRow& r) { return static_cast<int>(r.kind) == kind; });
    // Returns the address of the table's own entry, which the caller must not free; a kind without
    // a row gives nullptr.
    return it == std::end(ROWS) ? nullptr : &*it;
}

// Call it after the base creation, or that creation may overwrite the row's values. A homing
// enemy, for example, gets vsped -1 from oEnemyAutonomous::create and then -0.5 from its row. Code
// that runs afterwards, as in oEnemyAutonomousEye::create, has the last word.
void apply_enemy_kind_row(oEnemy& e, int kind) {
    const EnemyKindRow* r = enemy_kind_row(kind);
    if (!r) return;
    // Hit points go through set_basehp instead of a plain assignment, so a row cannot bypass what
    // that setter does.
    if (r->basehp) e.set_basehp(*r->basehp);
    put(e.pathSpeed, r->pathSpeed);
    put(e.R, r->R);
    put(e.vsped, r->vsped);
    put(e.model, r->model);
    put(e.skin, r->skin);
    put(e.headsn, r->headsn);
    put(e.pyrahead, r->pyrahead);
    if (r->jet_up && r->jet_down) set_jet_color(e, *r->jet_up, *r->jet_down);
    put(e.jet_shift_z, r->jet_shift_z);
    put(e.drawPot, r->drawPot);
    put(e.drawJet, r->drawJet);
    put(e.reload, r->reload);
    put(e.analCreateEvent, r->analCreate);
    put(e.analDamageEvent, r->analDamage);
}

// The kind is read from the instance, so a shared base creation can call this and still get the
// row of the enemy being created. The qualified name keeps a member called kind in oEnemy from
// hiding the function.
void apply_enemy_kind_row(oEnemy& e) { apply_enemy_kind_row(e, e.rt::Instance::kind()); }
