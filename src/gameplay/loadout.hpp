#pragma once
// Loadout: dressing bodies from the cast table. (The part the story needs; the upgrades and
// the rest of the loadout land with the bodies.)

#include "gameplay/actors/dialog_fields.hpp"

// Dresses the body as cast record `record`: its character_id, its name in the current
// language, its box hue, text colour, voice pitch and voice bank, and its mouth frame. A
// record outside the table leaves the body as it is.
void setup_homie(DialogFields& self, double record);
