#include "gameplay/loadout.hpp"

#include <cmath>

void setup_homie(DialogFields& self, double record) {
    if (!(record >= 0 && record < static_cast<double>(global.characters.size())) || std::floor(record) != record) return;
    const CharacterRow& c = global.characters[static_cast<size_t>(record)];
    self.character_id = record;
    int entry = static_cast<int>(c.v[CHARACTER_NAME]);
    self.name = entry >= 0 && entry < static_cast<int>(global.TEXT.size()) ? global.TEXT[static_cast<size_t>(entry)] : "";
    self.dialogHue = c.v[CHARACTER_HUE];
    self.dialogNameCol = c.v[CHARACTER_TEXTCOL];
    self.voicePitch = c.v[CHARACTER_PITCH];
    if (c.voice) self.voiceSample = c.voice;
    self.mouthsn = c.v[CHARACTER_MOUTH];
}
