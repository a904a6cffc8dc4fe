#pragma once
// The ability icons: one picture per ability id, in id order, beside the ability it shows.
// Plain data with no dependencies, so the asset generator paints exactly these frames of
// sAbilityIcon and the contact sheet names each one.

namespace abilities_art {

struct AbilityIcon {
    int id;               // the ability, and the frame of sAbilityIcon that shows it
    const char* name;     // its English name, on one line
    const char* picture;  // the pictogram the generator draws for it
};

inline constexpr AbilityIcon ABILITY_ICONS[] = {
    {0, "More rockets", "ROCKETS"},          // a pair of homing rockets
    {1, "Piercing bullets", "PIERCE"},       // a bullet through a row of targets
    {2, "Explosion deaths", "BLAST"},        // a target bursting into shards
    {3, "Diagonal shoot", "FAN"},            // a bullet with one to either side at 20 degrees
    {4, "Damage boost", "DMGUP"},            // a bullet with a rising arrow
    {5, "Critical", "CRIT"},                 // a crosshair with a star on its centre
    {6, "Butthurt", "RAGE"},                 // a low health bar with a flame of damage
    {7, "Popcorn x2", "X2"},                 // popcorn with "x2"
    {8, "Lifesteal", "STEAL"},               // a heart drinking from a target
    {9, "HP boost", "HP"},                   // a heart with a plus
    {10, "Infinite adrenaline", "INFINITY"}, // an infinity sign over a lightning bolt
};

inline constexpr int ABILITY_ICON_COUNT = sizeof(ABILITY_ICONS) / sizeof(ABILITY_ICONS[0]);

}  // namespace abilities_art
