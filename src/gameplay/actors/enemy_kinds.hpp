#pragma once
// One row per enemy kind that comes down the road: what the director pays for it and when it
// opens, whether it flies in formations or alone, and what its creation sets after its family's
// (hit points, speeds, picture, jet, analytics counters). The director builds its cost, level
// and walk tables from these rows; the common enemy's creation takes the oEnemy row, and each
// other kind's creation its own row.

#include "core/kinds.hpp"

#include <optional>
#include <span>

struct oEnemy;

struct EnemyKindRow {
    using Value = std::optional<double>;  // unset: the value the family's creation left
    KindId kind = KindId::none;
    // The director.
    double cost = 0;      // spawn points it takes from the level's budget (and the popcorn a kill is worth)
    double first = 0;     // the first level it comes in
    bool single = false;  // alone from beside the road, else in formations
    // Creation.
    Value basehp, pathSpeed, R, vsped;
    Value model, skin, headsn, pyrahead;   // the picture: body model, its frame, head frame, pyramid head
    Value jet_up, jet_down, jet_shift_z;   // jet colours (both or neither) and placement
    Value drawPot, drawJet, reload;
    Value analCreate, analDamage;          // analytics ids: its count and the hero damage it deals
};

// Formation kinds in the order of the director's walk, then the single kinds in theirs.
std::span<const EnemyKindRow> enemy_kind_rows();
// The row of a kind, nullptr for a kind without one (the behaviour bases, the story bosses).
const EnemyKindRow* enemy_kind_row(int kind);
// Sets what the row of kind sets; nothing for a kind without a row.
void apply_enemy_kind_row(oEnemy& e, int kind);
// The row of the enemy's own kind.
void apply_enemy_kind_row(oEnemy& e);
