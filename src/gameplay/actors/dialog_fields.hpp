#pragma once
// The fields a character carries to take part in a story dialog: its place, hit points and
// sky-fall, and how it looks and sounds in the dialog box. Every body of the oPot family has
// them through this base, and so do the world bosses and the level-50 planet, which are no
// pots; the dialog player finds them on any instance through this base.

#include "core/globals.hpp"

#include <string>

struct DialogFields {
    virtual ~DialogFields() = default;
    double z = 50;                    // height
    double vsped = 0;
    double drawx = 0, drawy = 0, drawz = 0;  // where it is drawn this frame
    double hp = 2, hpp = 2;           // hit points and the last accepted value
    double R = 25;
    double skyfall = 0, skyfallSign = 1;
    double character_id = 0;          // the cast record it shows
    double mouth = 0;                 // drawn open above 0.5
    double mouthsn = 0;               // mouth frame of its face
    std::string name;                 // shown on the name tab; "" shows none
    double dialogHue = 0.408;         // hue shift of the box while it speaks
    double dialogNameCol = 176;       // colour of its typed text (BGR)
    double voicePitch = 1;
    VoiceBank voiceSample = &global.dialogVoiceMale;  // the bank itself, never a copy
    double dialogxp = 0, dialogyp = 0;  // its place in the dialog shot (the creation position)
    double dialogf = 0, dialogfc = 0;   // close-up factor and its eased value
    double dblack = 0, blacksin = 0;    // presence in the dialog and its eased value
    double dialogFovM = 1;            // close-up width multiplier
    double imboss = 0;                // 1: world bosses and the planet, whose mouths never move
};
